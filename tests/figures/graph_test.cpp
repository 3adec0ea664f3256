/*
 * Checks how one projection becomes a graph: balance and cost points by age, value ranges, canvas
 * positions, axis texts, and the lines actually drawn. build_graph does the whole chain, and the
 * smaller functions for mapping, thinning and labelling are also tested alone with hand-made
 * input. The tests then cover what a pointer needs, namely the nearest point to a click and the
 * tooltip's lines and position. Most cases are tables of named parameters, and the names double as
 * test names.
 */
#include "figures/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace corvantis {
namespace {

// Seven pixels a character, fourteen high: wide enough that a long text reaches past a canvas edge.
text_extent seven_px(const std::string& text) {
    return {7.0 * static_cast<double>(text.size()), 14.0};
}

projection_inputs inputs(std::int64_t current_age, std::int64_t end_age, double growth_percent,
                         double principal, double contrib, std::int64_t distribution_years, double desired) {
    projection_inputs in;
    in.current_age = current_age;
    in.end_age = end_age;
    in.growth_percent = growth_percent;
    in.starting_principal = principal;
    in.annual_contrib = contrib;
    // The rate is the same for each case because the balances drawn fall by the whole withdrawal,
    // whatever part of it goes to tax.
    in.lt_cap_gains_tax_percent = 15.0;
    in.distribution_years = distribution_years;
    in.desired_annual_distribution_input = desired;
    return in;
}

struct series_case {
    const char* name;
    projection_inputs in;
    std::size_t desired_rows;
    // One point per year from the current age to the end age inclusive, plus one for each desired
    // row after the first. The full schedule has 11 + 4 = 15.
    std::size_t point_count;
    std::int64_t x_max;
    double last_value;
};

void PrintTo(const series_case& c, std::ostream* os) {
    *os << c.name;
}

class graph_series : public ::testing::TestWithParam<series_case> {};

// The first desired row falls on the end age, where the final value already stands, so it adds no
// point. In the case emptied after three rows the values are 10,000, 10,000, 2,825 and 0; the
// 6,500 left after the first withdrawal is not drawn.
TEST_P(graph_series, follows_accumulation_then_desired_schedule_from_its_second_row) {
    const series_case& c = GetParam();
    const projection p = compute_projection(c.in);
    // Guards the case itself: with another number of rows the expected counts below would mean
    // nothing.
    ASSERT_EQ(p.desired_results.size(), c.desired_rows);
    const graph_geometry g = build_graph(p, seven_px);

    ASSERT_EQ(g.points.size(), c.point_count);
    // Both sizes must hold before the loop, which uses one index for the two series.
    ASSERT_EQ(g.cost_points.size(), c.point_count);
    EXPECT_EQ(g.ranges.x_min, c.in.current_age);
    EXPECT_EQ(g.ranges.x_max, c.x_max);
    EXPECT_EQ(g.points.back().age, c.x_max);
    EXPECT_DOUBLE_EQ(g.points.back().value, c.last_value);
    EXPECT_EQ(g.points.front().value, c.in.starting_principal);
    // Points start at the current age and go up a year at a time, so index p.years is the end age.
    EXPECT_EQ(g.points[static_cast<std::size_t>(p.years)].value, p.final_value);
    for (std::size_t k = 0; k < g.points.size(); ++k) {
        EXPECT_EQ(g.cost_points[k].age, g.points[k].age) << k;
        if (k > 0) {
            EXPECT_EQ(g.points[k].age, g.points[k - 1].age + 1) << k;
        }
        // Contributions stop at the end age, so from there on the cost line stays flat at the
        // total paid in.
        if (g.points[k].age >= p.end_age) {
            EXPECT_EQ(g.cost_points[k].value, p.total_invested) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    schedules, graph_series,
    ::testing::Values(
        // Nothing paid in: the final value is 0, so no desired row.
        series_case{"empty_schedule", inputs(60, 63, 5.0, 0.0, 0.0, 10, 1000.0), 0, 4, 63, 0.0},
        // Desired above the first grown balance: one row, which adds no point.
        series_case{"one_row", inputs(64, 65, 0.0, 10'000.0, 0.0, 10, 1e9), 1, 2, 65, 10'000.0},
        // 10,000 at 5 % less 4,000 a year: 6,500, then 2,825, then the grown 2,966.25 is all withdrawn.
        series_case{"emptied_after_three_rows", inputs(64, 65, 0.0, 10'000.0, 0.0, 10, 4000.0), 3, 4, 67,
                    0.0},
        series_case{"full_schedule", inputs(30, 40, 7.0, 5000.0, 1000.0, 5, 100.0), 5, 15, 44,
                    compute_projection(inputs(30, 40, 7.0, 5000.0, 1000.0, 5, 100.0))
                        .desired_results.back()
                        .balance_after}),
    [](const auto& info) { return std::string(info.param.name); });

struct range_case {
    const char* name;
    projection_inputs in;
    // The floor is 0 while no value is negative, even if the lowest balance is far above it;
    // otherwise it is the deepest value.
    double y_min;
    // The highest value of either series. It is not raised to 0 when both stay below it, as the
    // case ending at -1,000 shows.
    double y_max;
    const char* top_text;
};

void PrintTo(const range_case& c, std::ostream* os) {
    *os << c.name;
}

class graph_ranges_from : public ::testing::TestWithParam<range_case> {};

TEST_P(graph_ranges_from, both_series_and_every_point_on_the_plot_area) {
    const range_case& c = GetParam();
    const graph_geometry g = build_graph(compute_projection(c.in), seven_px);
    EXPECT_DOUBLE_EQ(g.ranges.y_min, c.y_min);
    EXPECT_DOUBLE_EQ(g.ranges.y_max, c.y_max);
    // The axis texts come in a fixed order: first age, last age, top value, and a floor value only
    // when the floor is below zero.
    EXPECT_EQ(g.axis_texts[2].text, c.top_text);
    for (const auto* line : {&g.mapped_points, &g.value_line, &g.cost_line})
        for (const canvas_point& point : *line) {
            // A span of zero would turn a plain division into 0/0, and the resulting NaN would
            // make the line undrawable.
            ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
            // The small allowance absorbs rounding at the plot's edges.
            ASSERT_GE(point.y, graph_top - 1e-9);
            ASSERT_LE(point.y, graph_bottom + 1e-9);
        }
}

INSTANTIATE_TEST_SUITE_P(
    values, graph_ranges_from,
    ::testing::Values(
        // Losing 5 % a year, the account ends below the 200,000 paid in: the top comes from the cost series.
        range_case{"negative_growth_cost_on_top", inputs(40, 50, -5.0, 100'000.0, 10'000.0, 5, 1000.0), 0.0,
                   200'000.0, "$200.0K"},
        // A debt of 1,000 growing 10 % a year for two years: the floor is the deepest value, the top the
        // cost.
        range_case{"all_values_negative", inputs(40, 42, 10.0, -1000.0, 0.0, 5, 1000.0), -1210.0, -1000.0,
                   "$-1000.00"},
        // Paying in 1,000 a year on a debt of 1,500: from below zero to above it.
        range_case{"crossing_zero", inputs(40, 43, 0.0, -1500.0, 1000.0, 5, 1e9), -1500.0, 1500.0, "$1.5K"},
        range_case{"zero_vertical_span", inputs(40, 50, 5.0, 0.0, 0.0, 5, 1000.0), 0.0, 0.0, "$0.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct mapping_case {
    const char* name;
    // Given as first age, last age, value at the bottom, value at the top.
    graph_ranges ranges;
    double age;
    double value;
    double x;
    double y;
};

void PrintTo(const mapping_case& c, std::ostream* os) {
    *os << c.name;
}

class mapping : public ::testing::TestWithParam<mapping_case> {};

// The plot runs from x 50 to 580 and from y 350 up to 20. Age 65 of 60 to 70 is halfway, 50 + 265
// = 315, and 500 of 1,000 is 350 - 165 = 185. Values outside the range are not held to the plot:
// -1,000 lands at 680. A zero span counts as 1, so -5 becomes 350 + 5 * 330 = 2,000.
TEST_P(mapping, onto_the_plot_area_unclamped) {
    const mapping_case& c = GetParam();
    const canvas_point at = map_point(c.ranges, c.age, c.value);
    EXPECT_DOUBLE_EQ(at.x, c.x);
    EXPECT_DOUBLE_EQ(at.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    points, mapping,
    ::testing::Values(mapping_case{"origin", {60, 70, 0.0, 1000.0}, 60, 0.0, 50.0, 350.0},
                      mapping_case{"top_right", {60, 70, 0.0, 1000.0}, 70, 1000.0, 580.0, 20.0},
                      mapping_case{"middle", {60, 70, 0.0, 1000.0}, 65, 500.0, 315.0, 185.0},
                      mapping_case{
                          "negative_below_the_axis", {60, 70, 0.0, 1000.0}, 60, -1000.0, 50.0, 680.0},
                      mapping_case{"negative_top", {60, 70, 0.0, -1000.0}, 70, -1000.0, 580.0, 20.0},
                      mapping_case{"flat_scales_by_one", {60, 70, 0.0, 0.0}, 70, -5.0, 580.0, 2000.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct nearest_case {
    const char* name;
    std::vector<double> xs;
    double click_x;
    // Where several points share the nearest x, the first of them is expected.
    std::size_t index;
};

void PrintTo(const nearest_case& c, std::ostream* os) {
    *os << c.name;
}

class nearest : public ::testing::TestWithParam<nearest_case> {};

TEST_P(nearest, by_horizontal_distance_earlier_on_ties) {
    const nearest_case& c = GetParam();
    std::vector<canvas_point> mapped;
    // Heights alternate between the top and the bottom of the plot, so a search that took vertical
    // distance into account would pick other points.
    for (std::size_t k = 0; k < c.xs.size(); ++k)
        mapped.push_back({c.xs[k], k % 2 == 0 ? 20.0 : 350.0});
    EXPECT_EQ(nearest_point(mapped, c.click_x), c.index);
}

// At 75 the points at 50 and 100 are equally far and the earlier wins; 75.001 already tips to the
// next. A click right of everything still goes to the first of two coinciding last points, index 1
// and not 2.
INSTANTIATE_TEST_SUITE_P(clicks, nearest,
                         ::testing::Values(nearest_case{"exact_midpoint", {50, 100, 150, 200}, 75.0, 0},
                                           nearest_case{"just_past_midpoint", {50, 100, 150, 200}, 75.001, 1},
                                           nearest_case{"last_midpoint", {50, 100, 150, 200}, 175.0, 2},
                                           nearest_case{"on_a_point", {50, 100, 150, 200}, 150.0, 2},
                                           nearest_case{"left_of_first", {50, 100, 150, 200}, 0.0, 0},
                                           nearest_case{"right_of_last", {50, 100, 150, 200}, 600.0, 3},
                                           nearest_case{"single_point", {315}, 10.0, 0},
                                           nearest_case{
                                               "coinciding_points_take_the_first", {50, 50, 100}, 60.0, 0},
                                           nearest_case{"coinciding_last_points", {50, 100, 100}, 590.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(nearest, ignores_height_on_a_real_graph) {
    const graph_geometry g =
        build_graph(compute_projection(inputs(30, 40, 7.0, 5000.0, 1000.0, 5, 100.0)), seven_px);
    // The 15 points are about 38 pixels apart, so one pixel to the side cannot reach a neighbour.
    const std::size_t k = 6;
    // A click far below the line (on the dashed cost line or the axis) still picks by x alone.
    EXPECT_EQ(nearest_point(g.mapped_points, g.mapped_points[k].x + 1.0), k);
}

TEST(thin_polyline, keeps_sparse_lines_whole) {
    // Ages 30 to 89 give 60 points about 9 pixels apart, so no pixel column holds two and thinning
    // has nothing to drop.
    const graph_geometry g =
        build_graph(compute_projection(inputs(30, 60, 7.0, 5000.0, 1000.0, 30, 100.0)), seven_px);
    ASSERT_EQ(g.value_line.size(), g.mapped_points.size());
    for (std::size_t k = 0; k < g.value_line.size(); ++k) {
        EXPECT_EQ(g.value_line[k].x, g.mapped_points[k].x);
        EXPECT_EQ(g.value_line[k].y, g.mapped_points[k].y);
    }
}

TEST(thin_polyline, bounds_dense_lines_and_keeps_each_columns_ends_and_extremes) {
    std::vector<canvas_point> line;
    const std::size_t count = 200'001;
    // 200,001 points over 530 pixels put about 377 in each full column. 7919 and 331 share no
    // factor, so the heights pass through all 331 values from 20 to 350 before repeating, and the
    // line jumps up and down within each column.
    for (std::size_t k = 0; k < count; ++k)
        line.push_back({50.0 + 530.0 * static_cast<double>(k) / (count - 1),
                        20.0 + static_cast<double>((k * 7919) % 331)});
    const std::vector<canvas_point> thin = thin_polyline(line);
    // The columns run from 50 to 580, which makes 531, and each may keep its first, last, lowest
    // and highest point: 2,124 at most.
    EXPECT_LE(thin.size(), 4u * 531u);

    // Exact comparison is right here, because the ends of a column must be original points and not
    // averaged or rounded ones.
    auto kept = [&](const canvas_point& p) {
        return std::any_of(thin.begin(), thin.end(),
                           [&](const canvas_point& q) { return q.x == p.x && q.y == p.y; });
    };
    // Walks one pixel column at a time. The inner loop always accepts the point at start, so end
    // moves on by at least one, which keeps line[end - 1] valid and the outer loop finite.
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start;
        double low = line[start].y, high = line[start].y;
        while (end < count && std::floor(line[end].x) == std::floor(line[start].x)) {
            low = std::min(low, line[end].y);
            high = std::max(high, line[end].y);
            ++end;
        }
        const double column = std::floor(line[start].x);
        EXPECT_TRUE(kept(line[start]) && kept(line[end - 1])) << column;
        // A height can occur more than once in a column, so any kept point with that height will
        // do, whichever x it has.
        auto has_y = [&](double y) {
            return std::any_of(thin.begin(), thin.end(),
                               [&](const canvas_point& q) { return std::floor(q.x) == column && q.y == y; });
        };
        EXPECT_TRUE(has_y(low) && has_y(high)) << column;
        start = end;
    }
    // Points picked as extremes must go back in their order along the line, or the drawn stroke
    // would double back. Equal x values are allowed.
    EXPECT_TRUE(std::is_sorted(thin.begin(), thin.end(),
                               [](const canvas_point& a, const canvas_point& b) { return a.x < b.x; }));
}

TEST(tooltip, lines_follow_the_point_and_share_the_totals) {
    const projection p = compute_projection(inputs(64, 65, 10.0, 10'000.0, 0.0, 2, 1000.0));
    const std::array<std::string, 4> first = tooltip_lines({64, 10'000.0}, p);
    // This point is not part of the projection: age and value come from the point alone, gains and
    // principal from the projection.
    const std::array<std::string, 4> later = tooltip_lines({66, -2.5}, p);
    EXPECT_EQ(first, (std::array<std::string, 4>{"Age: 64", "Value: $10,000.00", "Total Gains: $1,000.00",
                                                 "Total Principal: $10,000.00"}));
    EXPECT_EQ(later[0], "Age: 66");
    EXPECT_EQ(later[1], "Value: $-2.50");
    EXPECT_EQ(later[2], first[2]);
    EXPECT_EQ(later[3], first[3]);
}

TEST(tooltip, sits_ten_pixels_right_of_and_below_the_pointer_on_the_screen) {
    EXPECT_EQ(tooltip_position({140, 250}), (screen_offset{150, 260}));
    // A pointer on a screen left of or above the primary one.
    EXPECT_EQ(tooltip_position({-700, -5}), (screen_offset{-690, 5}));
}

struct axis_case {
    const char* name;
    graph_ranges ranges;
    // Each x and y is the centre of the text, not its corner.
    std::vector<graph_text> texts;
};

void PrintTo(const axis_case& c, std::ostream* os) {
    *os << c.name;
}

class axis_labels : public ::testing::TestWithParam<axis_case> {};

TEST_P(axis_labels, sit_at_the_axis_ends_moved_just_inside_the_canvas) {
    const std::vector<graph_text> texts = axis_texts(GetParam().ranges, seven_px);
    ASSERT_EQ(texts.size(), GetParam().texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].text);
        EXPECT_EQ(texts[i].text, GetParam().texts[i].text);
        EXPECT_DOUBLE_EQ(texts[i].x, GetParam().texts[i].x);
        EXPECT_DOUBLE_EQ(texts[i].y, GetParam().texts[i].y);
        const text_box box = centred_box(texts[i].x, texts[i].y, seven_px(texts[i].text));
        // Rebuilds the box with the same measure that placed the text, so the whole text must lie
        // on the canvas and not just its centre.
        EXPECT_TRUE((text_box{0.0, 0.0, graph_width, graph_height}.holds(box)));
    }
}

// A text moves only as far as it must. "$-1500.00" is 63 pixels wide, so its centre shifts from 20
// to 31.5 and its left edge touches 0, while the 35 pixels of "$1.5K" fit where they are.
INSTANTIATE_TEST_SUITE_P(
    ranges, axis_labels,
    ::testing::Values(
        // Short texts keep their anchors: the ages under the axis ends, the top value in the corner.
        axis_case{"short_texts",
                  {64, 95, 0.0, 5.0},
                  {{"64", 50.0, 370.0}, {"95", 580.0, 370.0}, {"$5.00", 20.0, 20.0}}},
        // 42 pixels centred on x = 20 would start at -1; 100064 centred on 580 would end at 601.
        axis_case{"texts_past_the_edges",
                  {64, 100064, 0.0, 1'234'567.0},
                  {{"64", 50.0, 370.0}, {"100064", 579.0, 370.0}, {"$1.2MM", 21.0, 20.0}}},
        // A floor below zero is labelled at the bottom of the value axis.
        axis_case{
            "negative_floor",
            {40, 45, -1500.0, 1500.0},
            {{"40", 50.0, 370.0}, {"45", 580.0, 370.0}, {"$1.5K", 20.0, 20.0}, {"$-1500.00", 31.5, 350.0}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvantis
