// Where the Summary window's three bars, their labels and their amounts go on a canvas of a given width.
#pragma once

#include "figures/text_box.h"

#include <array>
#include <string>

namespace corvantis {

struct chart_bar {
    std::string label;
    std::string value_text;
    // Corners (left, top) and (right, bottom) of the filled rectangle; left is on the zero line, so
    // right < left for a negative figure.
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    // The label is centred on this point.
    double label_x = 0.0;
    double label_y = 0.0;
    // The amount starts at value_x and is centred vertically on value_y.
    double value_x = 0.0;
    double value_y = 0.0;
};

struct bar_chart_geometry {
    double longest = 0.0; // length of a bar of the scale's size
    double margin = 0.0;  // on either side of the bars' room
    double scale = 1.0;   // the figure drawn at the longest length
    double zero_x = 0.0;  // where every bar starts
    std::array<chart_bar, 3> bars;
};

inline constexpr int bar_chart_height = 100;

// The margin is a tenth of the width, or the widest label and 10 pixels when that is more; the bars share
// what is left. Positive figures grow right from the left margin, scaled by the largest; negative ones grow
// left towards it from where the positive room ends, so every bar stays on the canvas. An amount that would
// pass the canvas's right edge is moved inside it.
bar_chart_geometry bar_chart_layout(double final_value, double net_value, double tax_on_gains, double width,
                                    const text_measure& measure);

} // namespace corvantis
