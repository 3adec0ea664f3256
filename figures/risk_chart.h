// The Market Risk window's two charts as plain numbers, shared with its report page: the fan of balances by
// age (the 5–95 and 25–75 percentile bands, the median, the plan's own desired schedule and a mark at End
// Age) and, under it on the same age axis, the bars of failure ages; and the texts read at an age cursor.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"
#include "figures/comparison_graph.h"
#include "figures/graph.h"
#include "figures/text_box.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvantis {

// Both charts share the canvas width and the plot's left and right edges, so that one age cursor crosses
// both at the same x.
inline constexpr double risk_chart_width = 720.0;
inline constexpr double risk_plot_left = 90.0;
inline constexpr double risk_plot_right = 700.0;
inline constexpr double fan_plot_top = 40.0;
inline constexpr double fan_plot_bottom = 330.0;
inline constexpr double bars_plot_top = 30.0;
inline constexpr double bars_plot_bottom = 150.0;

// The balances the chart draws: nominal, or in today's dollars by the run's own price levels.
struct fan_series {
    std::vector<std::int64_t> ages;
    std::array<std::vector<double>, 5> percentiles; // risk_percentile_ranks order
    std::vector<graph_point> plan;                  // the plan's desired schedule at its own rates
    std::int64_t end_age = 0;
    bool todays_dollars = false;
};

enum class legend_mark { outer_band, inner_band, median, plan, end_age };

struct fan_legend_entry {
    legend_mark mark;
    text_box swatch;
    graph_text label;
};

struct fan_chart {
    graph_ranges ranges;
    // Closed outlines: the upper percentile forward by age, then the lower one back.
    std::vector<canvas_point> outer_band; // 5th to 95th
    std::vector<canvas_point> inner_band; // 25th to 75th
    std::vector<canvas_point> median;
    std::vector<canvas_point> plan;
    double end_age_x = 0.0;
    graph_text end_age_label;
    std::vector<axis_tick> age_ticks;
    std::vector<axis_tick> money_ticks;
    graph_text age_title;   // "Age", under the ages
    graph_text money_title; // "Balance (nominal $)" or "Balance (today's $)", above the money axis
    std::vector<fan_legend_entry> legend;
    double height = 0.0; // the canvas's, legend included
};

// The series of a run, in the money asked for; the plan's line from plan_balances.
fan_series fan_series_of(const risk_result& result, const projection& plan, bool todays_dollars);

// The plan's desired schedule at its own rates, at the run's ages: in saving year t (age Current Age + t - 1)
// the balance after t years, then each desired row's balance after its withdrawal. In today's dollars each
// balance of simulated year t is divided by (1 + i)^t, i the run's yearly inflation (plan_inflation).
std::vector<graph_point> plan_balances(const projection& plan, const risk_result& result,
                                       bool todays_dollars);

// The yearly inflation that deflates the plan's own line: the lognormal rate, or for the history methods the
// geometric mean of the years of the market used, so that the line and the bands are in the same money.
double plan_inflation(const risk_result& result);

fan_chart build_fan_chart(const fan_series& series, const text_measure& measure);

struct failure_bar {
    std::int64_t age = 0;
    std::int64_t count = 0;
    text_box bar;
};

struct failure_chart {
    graph_ranges ranges; // the fan's ages; counts from 0 to the largest
    std::vector<failure_bar> bars;
    std::vector<axis_tick> age_ticks;
    std::vector<axis_tick> count_ticks;
    graph_text age_title;
    graph_text count_title;         // "Paths that run out"
    std::optional<graph_text> none; // "No path runs out of money." when there are no bars
    double height = 0.0;
};

failure_chart build_failure_chart(const risk_result& result, const text_measure& measure);

// Where an age lies across either chart, and the whole age of the run nearest to canvas x.
double risk_age_x(const graph_ranges& ranges, double age);
std::int64_t risk_age_at(const graph_ranges& ranges, double x);

// What the panel beside the chart says at the cursor, and a screen reader hears:
//   "At age 70: 5th percentile $120,000.00; 25th $310,000.00; median $450,000.00; 75th $600,000.00;
//    95th $900,000.00"
std::string percentiles_at_text(const fan_series& series, std::int64_t age);

// "At age 78: 12 of 10,000 paths run out (0.1 %)", "At age 78: 1 of 98 paths runs out (1.0 %)" or
// "At age 78: no path runs out".
std::string failures_at_text(const risk_result& result, std::int64_t age);

} // namespace corvantis
