// Where the Summary window's three bars, their labels and their amounts go on a canvas of a given width.
#pragma once

#include <array>
#include <string>

namespace corvantis {

struct chart_bar {
    std::string label;
    std::string value_text;
    // Corners (left, top) and (right, bottom) of the filled rectangle; right < left for a negative figure.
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
    double longest = 0.0;
    double margin = 0.0;
    double scale = 1.0;
    std::array<chart_bar, 3> bars;
};

inline constexpr int bar_chart_height = 100;

bar_chart_geometry bar_chart_layout(double final_value, double net_value, double tax_on_gains, double width);

} // namespace corvantis
