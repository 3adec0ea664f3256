// Plans side by side on one graph, as plain numbers: each plan's balance by age (the Visual window's value
// series, in the money the window shows), one scale for all, ticks at round values on both axes and a legend
// of the plans' names, placed on a canvas of fixed width.
#pragma once

#include "engine/projection.h"
#include "engine/todays_dollars.h"
#include "figures/graph.h"
#include "figures/text_box.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvantis {

inline constexpr double comparison_graph_width = 720.0;
inline constexpr double comparison_plot_left = 90.0;
inline constexpr double comparison_plot_right = 700.0;
inline constexpr double comparison_plot_top = 16.0;
inline constexpr double comparison_plot_bottom = 330.0;
// The centre line of the ages under the axis, and the top of the legend's first row.
inline constexpr double comparison_age_text_y = 346.0;
inline constexpr double comparison_legend_top = 366.0;

// One plan's line: its name for the legend, and its balance at each age, ages increasing. A refused plan
// has no points and keeps its place in the legend and its colour.
struct plan_line {
    std::string name;
    std::vector<graph_point> points;
};

// The balance by age that the Visual window draws: the accumulation, then the desired schedule. With a rule,
// each balance is in today's dollars at its age, t = age - current_age.
//   balance_by_age(p, nullptr) == value_series(p)
std::vector<graph_point> balance_by_age(const projection& p, const todays_dollars* rule);

struct axis_tick {
    double value = 0.0;
    graph_text label; // centred on its place beside the axis
};

struct legend_entry {
    text_box swatch;
    graph_text label;
};

struct comparison_graph {
    graph_ranges ranges;
    // Each plan's points on the canvas, thinned as the Visual window thins its line; empty for a refused
    // plan.
    std::vector<std::vector<canvas_point>> lines;
    std::vector<axis_tick> age_ticks;
    std::vector<axis_tick> money_ticks;
    std::vector<legend_entry> legend;
    double height = 0.0; // the canvas's, legend included
};

// At least five multiples of one step of 1, 2 or 5 times a power of ten, from low to high, increasing; the
// step is never below least_step (whole years for ages), for which high - low must be four steps or more.
//   tick_values(0.0, 1000.0) == {0, 200, 400, 600, 800, 1000}
//   tick_values(40.0, 44.0, 1.0) == {40, 41, 42, 43, 44}
std::vector<double> tick_values(double low, double high, double least_step = 0.0);

// A money tick's text, short enough for the axis at any size: "$250.0K", "$1.5MM", "−$20.0K", "$1.2e+300".
std::string axis_money_text(double value);

comparison_graph build_comparison_graph(const std::vector<plan_line>& plans, const text_measure& measure);

// The whole age nearest to canvas x, within the graph's ages.
std::int64_t age_at(const comparison_graph& graph, double x);

// Where an age lies along the canvas.
double age_x(const comparison_graph& graph, double age);

// The plan's balance at that age, or nothing where its line has no point there.
std::optional<double> balance_at(const plan_line& plan, std::int64_t age);

} // namespace corvantis
