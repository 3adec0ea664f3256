// The Visual window's line graph as plain numbers: the value and cost series of a projection, their
// ranges, where each point lands on the 600 x 400 canvas, which point a click picks, and the texts shown.
#pragma once

#include "engine/projection.h"
#include "figures/text_box.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvantis {

// The legend under the Visual window's graph: what each line is, and which schedule the value line follows.
inline constexpr const char* graph_value_legend = "Account value, drawn down by the desired withdrawals";
inline constexpr const char* graph_cost_legend = "Cost basis, dashed: the money paid in";

inline constexpr int graph_width = 600;
inline constexpr int graph_height = 400;
inline constexpr double graph_left = 50.0;
inline constexpr double graph_right = 580.0;
inline constexpr double graph_top = 20.0;
inline constexpr double graph_bottom = 350.0;

struct graph_point {
    std::int64_t age = 0;
    double value = 0.0;
};

struct canvas_point {
    double x = 0.0;
    double y = 0.0;
};

struct graph_ranges {
    std::int64_t x_min = 0;
    std::int64_t x_max = 0;
    double y_min = 0.0; // 0, or the smallest value when one is negative
    double y_max = 0.0;
};

struct graph_text {
    std::string text;
    // The text is centred on this point, which keeps it whole on the canvas.
    double x = 0.0;
    double y = 0.0;
};

struct graph_geometry {
    std::vector<graph_point> points;
    std::vector<graph_point> cost_points;
    graph_ranges ranges;
    std::vector<canvas_point> mapped_points;
    // What is painted: the mapped series thinned to a few points per pixel column, same picture.
    std::vector<canvas_point> value_line;
    std::vector<canvas_point> cost_line;
    // x_min, x_max and y_max; then y_min at the bottom of the value axis when it is below 0.
    std::vector<graph_text> axis_texts;
};

// Accumulation years, then the desired schedule from its second row on (its first row shares end_age).
std::vector<graph_point> value_series(const projection& p);
// The same ages as value_series, holding the money paid in; flat at total_invested after end_age.
std::vector<graph_point> cost_series(const projection& p);
graph_ranges ranges_of(const std::vector<graph_point>& points, const std::vector<graph_point>& cost_points);

canvas_point map_point(const graph_ranges& ranges, double age, double value);
std::vector<canvas_point> map_series(const graph_ranges& ranges, const std::vector<graph_point>& series);

// A polyline with at most first, lowest, highest and last point of each pixel column, in their original
// order, which draws the same pixels as the full line at any density.
std::vector<canvas_point> thin_polyline(const std::vector<canvas_point>& line);

std::vector<graph_text> axis_texts(const graph_ranges& ranges, const text_measure& measure);

graph_geometry build_graph(const projection& p, const text_measure& measure);

// Index of the point horizontally nearest to click_x; on a tie the earlier one. Needs x non-decreasing.
std::size_t nearest_point(const std::vector<canvas_point>& mapped, double click_x);

std::array<std::string, 4> tooltip_lines(const graph_point& point, const projection& p);

struct screen_offset {
    int x = 0;
    int y = 0;
    friend bool operator==(const screen_offset&, const screen_offset&) = default;
};

// The tooltip's top-left corner, 10 pixels right of and below the pointer, both on the screen.
screen_offset tooltip_position(screen_offset pointer);

} // namespace corvantis
