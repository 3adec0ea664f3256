/*
 * Checks the market risk figures from the numbers up to the drawing: the plan's line against the
 * simulated percentiles, the geometry of the fan and failure charts, and the texts that describe
 * an age or list the settings. Simulated runs are used where plan and simulation must agree;
 * elsewhere small hand-made series give positions and sentences that can be worked out by hand.
 * Charts are built with a fixed text measure, so label placement does not depend on installed
 * fonts.
 */
#include "engine/format.h"
#include "figures/risk_chart.h"
#include "figures/risk_settings_text.h"
#include "risk_window_support.h"

#include <bit>
#include <cmath>

namespace corvantis {
namespace {

using namespace testing_support;

// Every character is 7 by 14: enough to place texts without a font.
const text_measure fixed_measure = [](const std::string& text) {
    // The size is counted in bytes, so a character that takes several bytes in UTF-8 measures
    // wider than 7.
    return text_extent{7.0 * static_cast<double>(text.size()), 14.0};
};

// Uses the same volatility for saving and drawing, so that 0 removes all randomness from the run.
// If the run fails, the failure is recorded and an empty result comes back, leaving the calling
// test to carry on.
risk_result random_run(bool drawing_only, double volatility, bool indexed = false) {
    risk_settings settings;
    settings.method = risk_method::lognormal;
    settings.paths = 20;
    settings.drawing_only = drawing_only;
    settings.indexed = indexed;
    settings.volatility_saving_percent = volatility;
    settings.volatility_drawing_percent = volatility;
    auto result = run_market_risk(risk_plan, resolved_risk_settings(risk_plan, settings), 1);
    EXPECT_TRUE(result.has_value());
    return result.value_or(risk_result{});
}

// At volatility 0 every path is the plan, so the plan's own line must lie on the median at every age it
// reaches, in either money: an age off by one year, or a year's deflation off by one, would part them.
TEST(plan_balances, at_volatility_zero_the_plans_line_is_the_median_at_every_age) {
    const projection plan = compute_projection(risk_plan);
    for (const bool drawing_only : {false, true})
        for (const bool todays : {false, true}) {
            const risk_result run = random_run(drawing_only, 0.0);
            const fan_series series = fan_series_of(run, plan, todays);
            // The desired schedule ends with the money; the median path is empty from then on.
            ASSERT_EQ(series.plan.size() +
                          static_cast<std::size_t>(plan.distribution_years - plan.desired_years_lasted),
                      series.ages.size())
                << drawing_only;
            for (std::size_t a = 0; a < series.plan.size(); ++a) {
                EXPECT_EQ(series.plan[a].age, series.ages[a]);
                // The percentiles are stored from low to high as 5th, 25th, median, 75th and 95th,
                // so index 2 is the median.
                const double median = series.percentiles[2][a];
                // The tolerance is relative for large balances and absolute below 1, so a median
                // of zero does not demand an exact match.
                EXPECT_NEAR(series.plan[a].value, median, 1e-9 * std::max(1.0, std::abs(median)))
                    << "age " << series.ages[a] << (drawing_only ? ", drawing only" : "")
                    << (todays ? ", today's dollars" : "");
            }
            for (std::size_t a = series.plan.size(); a < series.ages.size(); ++a)
                EXPECT_EQ(series.percentiles[2][a], 0.0);
        }
}

TEST(plan_inflation, is_the_geometric_mean_of_the_years_used_or_the_fixed_rate) {
    risk_result run;
    run.settings.method = risk_method::lognormal;
    run.settings.inflation_percent = 3.0;
    // Percent goes in and a fraction comes out: 3.0 becomes 0.03.
    EXPECT_EQ(plan_inflation(run), 0.03);
    run.settings.method = risk_method::history;
    run.settings.market = "shiller";
    const market_table* table = find_market("shiller");
    ASSERT_NE(table, nullptr);
    run.settings.from_year = table->first_year();
    // Both end years count, so this range covers two years.
    run.settings.to_year = table->first_year() + 1;
    const double a = table->years[0].inflation, b = table->years[1].inflation;
    // Growth factors multiply, so the mean is taken over them and not over the rates. With 2 % and
    // 8 %, for example, the root of 1.02 x 1.08 gives about 4.96 %, not 5 %.
    EXPECT_DOUBLE_EQ(plan_inflation(run), std::sqrt((1.0 + a) * (1.0 + b)) - 1.0);
}

// Percentile j at position a is 1,000 x (j + 1) x (a + 1), so the lines never cross and any value
// is easy to work out: the median at 61 is 3 x 2 x 1,000 = 6,000, and the largest is 35,000, the
// 95th at 66. The plan ends at 62, well before the ages do.
fan_series small_series() {
    fan_series series;
    series.ages = {60, 61, 62, 63, 64, 65, 66};
    for (std::size_t j = 0; j < 5; ++j)
        for (std::size_t a = 0; a < series.ages.size(); ++a)
            series.percentiles[j].push_back(1000.0 * static_cast<double>((j + 1) * (a + 1)));
    series.plan = {{60, 2000.0}, {61, 4000.0}, {62, 1000.0}};
    series.end_age = 62;
    return series;
}

TEST(build_fan_chart, bands_close_on_their_percentiles_and_the_plot_holds_every_line) {
    const fan_series series = small_series();
    const fan_chart chart = build_fan_chart(series, fixed_measure);
    const std::size_t n = series.ages.size();
    ASSERT_EQ(chart.outer_band.size(), 2 * n);
    ASSERT_EQ(chart.inner_band.size(), 2 * n);
    // Forward along the 95th, back along the 5th; the 95th at its largest touches the plot's top.
    EXPECT_DOUBLE_EQ(chart.outer_band[n - 1].y, fan_plot_top);
    // Points n - 1 and n are the turn of the outline: both lie at the last age, the first on the
    // 95th percentile and the second on the 5th. The outline then runs back and ends at the first
    // age.
    EXPECT_DOUBLE_EQ(chart.outer_band[n - 1].x, risk_plot_right);
    EXPECT_DOUBLE_EQ(chart.outer_band[n].x, risk_plot_right);
    EXPECT_DOUBLE_EQ(chart.outer_band.back().x, risk_plot_left);
    // Canvas y grows downwards, so the lower balance has the larger y.
    EXPECT_GT(chart.outer_band[n].y, chart.inner_band[n].y) << "the 5th lies under the 25th";
    EXPECT_EQ(chart.median.size(), n);
    EXPECT_EQ(chart.plan.size(), series.plan.size());
    EXPECT_DOUBLE_EQ(chart.end_age_x, risk_age_x(chart.ranges, 62.0));
    for (const auto* line : {&chart.outer_band, &chart.inner_band, &chart.median, &chart.plan})
        for (const canvas_point& point : *line) {
            EXPECT_GE(point.y, fan_plot_top);
            EXPECT_LE(point.y, fan_plot_bottom);
        }
    EXPECT_EQ(chart.money_title.text, "Balance (nominal $)");
}

TEST(build_fan_chart, every_text_lies_whole_on_the_canvas_and_apart_from_the_others) {
    for (const bool todays : {false, true}) {
        fan_series series = small_series();
        series.todays_dollars = todays;
        const fan_chart chart = build_fan_chart(series, fixed_measure);
        std::vector<graph_text> texts{chart.age_title, chart.money_title, chart.end_age_label};
        for (const auto* ticks : {&chart.age_ticks, &chart.money_ticks})
            for (const axis_tick& tick : *ticks)
                texts.push_back(tick.label);
        for (const fan_legend_entry& entry : chart.legend)
            texts.push_back(entry.label);
        ASSERT_EQ(chart.legend.size(), 5u);
        const text_box canvas{0.0, 0.0, risk_chart_width, chart.height};
        std::vector<text_box> boxes;
        for (const graph_text& text : texts) {
            // A text's position is its centre. The box must use the same measure the chart was
            // built with, or it would not match the space the layout allowed for.
            boxes.push_back(centred_box(text.x, text.y, fixed_measure(text.text)));
            EXPECT_TRUE(canvas.holds(boxes.back())) << text.text;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t k = i + 1; k < boxes.size(); ++k)
                EXPECT_FALSE(boxes[i].crosses(boxes[k])) << texts[i].text << " / " << texts[k].text;
    }
}

TEST(build_failure_chart, a_bar_an_age_of_first_shortfall_as_tall_as_its_count) {
    risk_result run;
    run.paths = 10;
    run.ages = {60, 61, 62, 63, 64};
    // The largest count, 4, fills the plot's height, so the bar for 2 reaches exactly halfway.
    // Ages with no failures get no bar, which leaves two bars for five ages.
    run.failure_ages = {{61, 4}, {63, 2}};
    const failure_chart chart = build_failure_chart(run, fixed_measure);
    ASSERT_EQ(chart.bars.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.bars[0].bar.top, bars_plot_top);
    EXPECT_DOUBLE_EQ(chart.bars[1].bar.top, (bars_plot_top + bars_plot_bottom) / 2.0);
    EXPECT_DOUBLE_EQ((chart.bars[0].bar.left + chart.bars[0].bar.right) / 2.0,
                     risk_age_x(chart.ranges, 61.0));
    EXPECT_FALSE(chart.none);
    // With counts this small, evenly spaced ticks could easily fall on halves, which mean nothing
    // for a number of paths.
    for (const axis_tick& tick : chart.count_ticks)
        EXPECT_EQ(tick.value, std::floor(tick.value)) << "counts are whole";

    run.failure_ages.clear();
    const failure_chart none = build_failure_chart(run, fixed_measure);
    EXPECT_TRUE(none.bars.empty());
    // Asserted, not merely expected, because the next line dereferences it.
    ASSERT_TRUE(none.none);
    EXPECT_EQ(none.none->text, "No path runs out of money.");
}

TEST(risk_age_at, every_age_maps_to_its_x_and_back_and_clicks_outside_clamp) {
    const graph_ranges ranges{40, 94, 0.0, 1.0};
    // The x is a floating-point value, so the way back must absorb rounding and still return the
    // exact age for each of the 55 ages.
    for (std::int64_t age = 40; age <= 94; ++age)
        EXPECT_EQ(risk_age_at(ranges, risk_age_x(ranges, static_cast<double>(age))), age);
    // The canvas edges lie outside the plot, so these clicks fall in the margins and must give the
    // first and the last age.
    EXPECT_EQ(risk_age_at(ranges, 0.0), 40);
    EXPECT_EQ(risk_age_at(ranges, risk_chart_width), 94);
}

TEST(cursor_texts, read_the_five_percentiles_and_the_failures_at_an_age) {
    fan_series series = small_series();
    EXPECT_EQ(percentiles_at_text(series, 61), "At age 61: 5th percentile $2,000.00; 25th $4,000.00; median "
                                               "$6,000.00; 75th $8,000.00; 95th $10,000.00");
    series.todays_dollars = true;
    EXPECT_EQ(percentiles_at_text(series, 60),
              "At age 60: 5th percentile $1,000.00; 25th $2,000.00; median "
              "$3,000.00; 75th $4,000.00; 95th $5,000.00, in today's dollars");

    risk_result run;
    run.paths = 10'000;
    run.failure_ages = {{78, 12}, {79, 1}};
    // 12 of 10,000 is 0.12 %, shown as 0.1, and a single path is 0.01 %, shown as 0.0: a small
    // share may round to zero while the count still tells it apart from no failure. One path also
    // takes the singular verb, and an age absent from the list reads as no failures.
    const std::pair<std::int64_t, const char*> rows[] = {
        {78, "At age 78: 12 of 10,000 paths run out (0.1 %)"},
        {79, "At age 79: 1 of 10,000 paths runs out (0.0 %)"},
        {80, "At age 80: no path runs out"},
    };
    for (const auto& [age, text] : rows)
        EXPECT_EQ(failures_at_text(run, age), text);
}

TEST(risk_setting_rows, list_every_setting_the_method_uses_and_the_money) {
    // Empty settings resolve to the historical method, which is what the first group of checks
    // relies on.
    risk_settings settings = resolved_risk_settings(risk_plan, {});
    const auto history = risk_setting_rows(settings, false);
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front(), (std::pair<std::string, std::string>{"Method", "Historical sequences"}));
    EXPECT_EQ(history.back(), (std::pair<std::string, std::string>{"Money", "Nominal dollars"}));
    const auto has = [](const auto& rows, const std::string& label) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.first == label; });
    };
    EXPECT_TRUE(has(history, "Years used"));
    EXPECT_FALSE(has(history, "Seed"));
    // Only the method is switched and the resolved market settings stay filled in, so the rows
    // must be chosen by the method and not by which fields hold a value.
    settings.method = risk_method::lognormal;
    const auto random = risk_setting_rows(settings, true);
    EXPECT_TRUE(has(random, "Seed"));
    EXPECT_TRUE(has(random, "Volatility while drawing (%)"));
    EXPECT_FALSE(has(random, "Market"));
    EXPECT_FALSE(has(random, "Stocks while saving (%)"));
    EXPECT_EQ(random.back().second, "Today's dollars");

    const auto data = risk_data_rows(resolved_risk_settings(risk_plan, {}));
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].second, "US 1871–2022 (Shiller)");
    // No years were asked for, so the range used is the whole span of the data set.
    EXPECT_EQ(data[2].second, "1871–2022");
}

} // namespace
} // namespace corvantis
