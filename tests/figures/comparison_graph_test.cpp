/*
 * Checks the drawing data for several plans on one pair of axes: round tick values, short money
 * labels, balances by age in nominal or today's dollars, the legend, and the age under the cursor.
 * Plans go in as named point series, build_comparison_graph turns them into ranges, ticks, canvas
 * lines and legend entries, and helpers such as age_at read that result back. Text is measured by
 * a stub, so the layout checked here depends on no font. The tests share no state.
 */
#include "figures/comparison_graph.h"

#include "sample_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace corvantis {
namespace {

// size() counts bytes, so a character outside ASCII measures wider: the ellipsis is three bytes in
// UTF-8 and takes 21 pixels.
text_extent seven_px(const std::string& text) {
    return {7.0 * static_cast<double>(text.size()), 14.0};
}

struct tick_case {
    const char* name;
    double low;
    double high;
    // Lower bound on the gap between ticks. The age rows pass 1.0 to keep ticks on whole years;
    // 0.0 sets no bound.
    double least_step;
    std::vector<double> expected;
};

TEST(comparison_graph, ticks_are_at_least_five_round_values_inside_the_range) {
    // Ticks are multiples of a round step and need not touch the ends of the range. From -300 to
    // 900 a step of 200 gives six ticks, -200 to 800, where 500 would give only 0 and 500.
    const tick_case cases[] = {
        {"thousand", 0.0, 1000.0, 0.0, {0, 200, 400, 600, 800, 1000}},
        {"ages", 40.0, 95.0, 1.0, {40, 50, 60, 70, 80, 90}},
        {"four years", 40.0, 44.0, 1.0, {40, 41, 42, 43, 44}},
        {"below zero", -300.0, 900.0, 0.0, {-200, 0, 200, 400, 600, 800}},
        {"unit", 0.0, 1.0, 0.0, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},
    };
    for (const tick_case& c : cases) {
        const std::vector<double> ticks = tick_values(c.low, c.high, c.least_step);
        ASSERT_EQ(ticks.size(), c.expected.size()) << c.name;
        // The tolerance grows with the value but never drops below 1e-9, so an expected tick of 0
        // still has some room.
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i], c.expected[i], 1e-9 * (std::abs(c.expected[i]) + 1.0))
                << c.name << " " << i;
    }
    // Any span, however odd or large, gives at least five ticks.
    for (const double high : {4.0, 7.3, 123.0, 99999.0, 1.7e308, 1e-3})
        EXPECT_GE(tick_values(0.0, high).size(), 5u) << high;
}

TEST(comparison_graph, money_ticks_stay_short_at_any_size) {
    EXPECT_EQ(axis_money_text(250000.0), "$250.0K");
    EXPECT_EQ(axis_money_text(1500000.0), "$1.5MM");
    // The sign is U+2212, not a hyphen, and stands before the dollar sign, unlike the "$-2.50"
    // form that format_money writes.
    EXPECT_EQ(axis_money_text(-20000.0), "−$20.0K");
    EXPECT_EQ(axis_money_text(1.2e300), "$1.2e+300");
}

TEST(comparison_graph, balances_in_todays_dollars_are_deflated_at_their_age) {
    const projection p = compute_projection(samples::typical);
    const std::vector<graph_point> nominal = balance_by_age(p, nullptr);
    EXPECT_EQ(nominal.size(), value_series(p).size());
    const todays_dollars rule(2.5);
    const std::vector<graph_point> today = balance_by_age(p, &rule);
    ASSERT_EQ(today.size(), nominal.size());
    // The first point has exponent 0 and keeps its value; one ten years on is divided by 1.025^10,
    // about 1.28. The comparison is exact, so deflating by another route, such as multiplying by
    // an inverse, could break it in the last bit.
    for (std::size_t i = 0; i < today.size(); ++i)
        EXPECT_EQ(today[i].value, nominal[i].value / std::pow(1.025, double(nominal[i].age - p.current_age)));
    // A desired row shows the same bits as the deflated schedule's balance.
    const projection deflated = in_todays_dollars(p, rule);
    EXPECT_EQ(today.back().value, deflated.desired_results.back().balance_after);
}

TEST(comparison_graph, plans_share_one_scale_and_a_refused_plan_keeps_its_legend_entry) {
    projection_inputs later = samples::typical;
    // Only the end age moves, so this plan's series runs past the first one's and must set the
    // right end of the shared age axis.
    later.end_age += 5;
    const std::vector<plan_line> plans{
        {"Plan A", value_series(compute_projection(samples::typical))},
        {"Plan B", {}},
        {"Plan C", value_series(compute_projection(later))},
    };
    const comparison_graph graph = build_comparison_graph(plans, seven_px);
    EXPECT_EQ(graph.ranges.x_min, samples::typical.current_age);
    EXPECT_EQ(graph.ranges.x_max, plans[2].points.back().age);
    ASSERT_EQ(graph.lines.size(), 3u);
    // A plan without points keeps an empty line in its place, so one index serves plans, lines and
    // legend alike.
    EXPECT_TRUE(graph.lines[1].empty());
    EXPECT_GE(graph.age_ticks.size(), 5u);
    EXPECT_GE(graph.money_ticks.size(), 5u);
    ASSERT_EQ(graph.legend.size(), 3u);
    EXPECT_EQ(graph.legend[1].label.text, "Plan B");
    for (const auto& line : graph.lines)
        for (const canvas_point& point : line) {
            EXPECT_GE(point.x, comparison_plot_left);
            EXPECT_LE(point.x, comparison_plot_right);
            EXPECT_GE(point.y, comparison_plot_top);
            EXPECT_LE(point.y, comparison_plot_bottom);
        }
    // Points are one year apart from the current age, 30, so the end age of 60 is at index 30.
    EXPECT_EQ(balance_at(plans[0], samples::typical.end_age), plans[0].points[30].value);
    EXPECT_FALSE(balance_at(plans[1], samples::typical.end_age));
}

TEST(comparison_graph, the_legend_wraps_and_cuts_a_name_too_wide_for_the_canvas) {
    std::vector<plan_line> plans;
    for (int i = 0; i < 6; ++i)
        plans.push_back({"A plan with a rather long name " + std::to_string(i), {}});
    // 300 characters at 7 pixels come to 2,100 pixels, too wide for a row of its own, so this name
    // must be cut rather than only wrapped.
    plans.push_back({std::string(300, 'x'), {}});
    const comparison_graph graph = build_comparison_graph(plans, seven_px);
    for (const legend_entry& entry : graph.legend) {
        const text_box box = centred_box(entry.label.x, entry.label.y, seven_px(entry.label.text));
        EXPECT_GE(entry.swatch.left, 0.0);
        EXPECT_LE(box.right, comparison_graph_width) << entry.label.text;
        EXPECT_LE(box.bottom, graph.height) << entry.label.text;
    }
    EXPECT_GT(graph.legend.back().label.y, graph.legend.front().label.y);
    // The ellipsis is three bytes long, hence the last three bytes of the label.
    EXPECT_EQ(graph.legend.back().label.text.substr(graph.legend.back().label.text.size() - 3), "…");
}

TEST(comparison_graph, the_cursor_lands_on_whole_ages_within_the_graph) {
    const std::vector<plan_line> plans{{"Plan A", value_series(compute_projection(samples::typical))}};
    const comparison_graph graph = build_comparison_graph(plans, seven_px);
    // Positions at the canvas edges answer with the first and last age instead of running beyond
    // the plans.
    EXPECT_EQ(age_at(graph, 0.0), graph.ranges.x_min);
    EXPECT_EQ(age_at(graph, comparison_graph_width), graph.ranges.x_max);
    EXPECT_EQ(age_at(graph, age_x(graph, 65.0) + 1.0), 65);
}

} // namespace
} // namespace corvantis
