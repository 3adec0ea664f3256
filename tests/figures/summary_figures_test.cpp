#include "figures/bar_chart.h"
#include "figures/summary_text.h"
#include "figures/target_ages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace corvantis {
namespace {

// One chart with its inputs and the geometry expected from them. scale is the amount that the room
// between the margins stands for, and zero_x is where the bars start. The arrays follow the order
// of the bars: final value, net value, tax.
struct bar_case {
    const char* name;
    double final_value;
    double net_value;
    double tax_on_gains;
    double label_char_px; // labels are measured at this many pixels a character
    double value_px;      // every amount is measured this wide
    double margin;
    double scale;
    double zero_x;
    double rights[3];
    double value_xs[3];
    const char* values[3];
};

// With margins of 68 the bars share 680 - 136 = 544 pixels. In the ordinary case 850,000 of
// 1,000,000 takes 462.4 of them and ends at 68 + 462.4 = 530.4, with its amount 5 pixels further
// on. Where one bar is negative, 544 / 400 = 1.36 pixels a dollar puts the zero line at 68 + 150 x
// 1.36 = 272. When all amounts are zero the scale is 1, which avoids dividing by zero.
constexpr double canvas_width = 680.0;

// On a 680-pixel canvas the margin is 68 unless the widest label, " Value Accumulated" (18 characters),
// needs more; the bars share what the two margins leave.
const bar_case bar_cases[] = {
    {.name = "ordinary",
     .final_value = 1000000.0,
     .net_value = 850000.0,
     .tax_on_gains = 150000.0,
     .label_char_px = 3.0,
     .value_px = 30.0,
     .margin = 68.0,
     .scale = 1000000.0,
     .zero_x = 68.0,
     .rights = {612.0, 530.4, 149.6},
     .value_xs = {617.0, 535.4, 154.6},
     .values = {"$1.0MM", "$850.0K", "$150.0K"}},
    {.name = "all_zero",
     .final_value = 0.0,
     .net_value = 0.0,
     .tax_on_gains = 0.0,
     .label_char_px = 3.0,
     .value_px = 30.0,
     .margin = 68.0,
     .scale = 1.0,
     .zero_x = 68.0,
     .rights = {68.0, 68.0, 68.0},
     .value_xs = {73.0, 73.0, 73.0},
     .values = {"$0.00", "$0.00", "$0.00"}},
    // 18 x 6 + 10 = 118 pixels of margin, leaving 444 for the longest bar.
    {.name = "label_wider_than_a_tenth",
     .final_value = 1000000.0,
     .net_value = 850000.0,
     .tax_on_gains = 150000.0,
     .label_char_px = 6.0,
     .value_px = 30.0,
     .margin = 118.0,
     .scale = 1000000.0,
     .zero_x = 118.0,
     .rights = {562.0, 495.4, 184.6},
     .value_xs = {567.0, 500.4, 189.6},
     .values = {"$1.0MM", "$850.0K", "$150.0K"}},
    // An amount 100 pixels wide cannot start 5 pixels after the longest bar: it ends at the right edge.
    {.name = "amount_past_the_right_edge",
     .final_value = 1000000.0,
     .net_value = 850000.0,
     .tax_on_gains = 150000.0,
     .label_char_px = 3.0,
     .value_px = 100.0,
     .margin = 68.0,
     .scale = 1000000.0,
     .zero_x = 68.0,
     .rights = {612.0, 530.4, 149.6},
     .value_xs = {580.0, 535.4, 154.6},
     .values = {"$1.0MM", "$850.0K", "$150.0K"}},
    // The negative net value takes 150 / 400 of the room left of the zero line, the others the rest.
    {.name = "tax_above_final_value",
     .final_value = 100.0,
     .net_value = -150.0,
     .tax_on_gains = 250.0,
     .label_char_px = 3.0,
     .value_px = 30.0,
     .margin = 68.0,
     .scale = 400.0,
     .zero_x = 272.0,
     .rights = {408.0, 68.0, 612.0},
     .value_xs = {413.0, 277.0, 617.0},
     .values = {"$100.00", "$-150.00", "$250.00"}},
    // Nothing positive: scaled by the largest magnitude, drawn leftwards from the end of the room.
    {.name = "all_negative",
     .final_value = -156000.0,
     .net_value = -78000.0,
     .tax_on_gains = 0.0,
     .label_char_px = 3.0,
     .value_px = 30.0,
     .margin = 68.0,
     .scale = 156000.0,
     .zero_x = 612.0,
     .rights = {68.0, 340.0, 612.0},
     .value_xs = {617.0, 617.0, 617.0},
     .values = {"$-156000.00", "$-78000.00", "$0.00"}},
};

void PrintTo(const bar_case& c, std::ostream* out) {
    *out << c.name;
}

class bar_geometry : public testing::TestWithParam<bar_case> {};

TEST_P(bar_geometry, places_bars_labels_and_amounts_on_the_canvas) {
    const bar_case& c = GetParam();
    // Amounts are told from labels by their dollar sign, which gives the two kinds of text
    // separate widths. A label without that sign is measured by its length, including the leading
    // space of " Value Accumulated".
    const text_measure measure = [&c](const std::string& text) {
        const bool label = text.find('$') == std::string::npos;
        return text_extent{label ? c.label_char_px * static_cast<double>(text.size()) : c.value_px, 14.0};
    };
    const bar_chart_geometry chart =
        bar_chart_layout(c.final_value, c.net_value, c.tax_on_gains, canvas_width, measure);
    EXPECT_DOUBLE_EQ(chart.margin, c.margin);
    EXPECT_DOUBLE_EQ(chart.longest, canvas_width - 2.0 * c.margin);
    EXPECT_DOUBLE_EQ(chart.scale, c.scale);
    EXPECT_DOUBLE_EQ(chart.zero_x, c.zero_x);
    const char* labels[] = {" Value Accumulated", "Net Value", "Tax on Gains"};
    const text_box canvas{0.0, 0.0, canvas_width, bar_chart_height};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(labels[k]);
        const chart_bar& bar = chart.bars[static_cast<std::size_t>(k)];
        // Bars are 20 high and start 35 apart, at 10, 45 and 80, which leaves gaps of 15. The
        // 14-pixel text is centred on the bar's middle, 10 below its top.
        const double top = 10.0 + 35.0 * k;
        EXPECT_EQ(bar.label, labels[k]);
        EXPECT_DOUBLE_EQ(bar.left, c.zero_x);
        EXPECT_DOUBLE_EQ(bar.top, top);
        // The expected positions are rounded decimals such as 530.4, reached in the layout by
        // division and multiplication, so a small absolute tolerance is used here.
        EXPECT_NEAR(bar.right, c.rights[k], 1e-9);
        EXPECT_DOUBLE_EQ(bar.bottom, top + 20.0);
        EXPECT_DOUBLE_EQ(bar.label_x, c.margin / 2.0);
        EXPECT_DOUBLE_EQ(bar.label_y, top + 10.0);
        // For a negative bar the amount stands to the right of the zero line, not of the bar's
        // left-hand end: 272 + 5 = 277.
        EXPECT_NEAR(bar.value_x, c.value_xs[k], 1e-9);
        EXPECT_DOUBLE_EQ(bar.value_y, top + 10.0);
        EXPECT_EQ(bar.value_text, c.values[k]);

        // Every bar and text on the canvas, each label within the margin.
        const text_box bar_box{std::min(bar.left, bar.right), bar.top, std::max(bar.left, bar.right),
                               bar.bottom};
        // label_x is the middle of the label while value_x is the start of the amount, hence two
        // different helpers to build the boxes.
        const text_box label = centred_box(bar.label_x, bar.label_y, measure(bar.label));
        const text_box value = left_box(bar.value_x, bar.value_y, measure(bar.value_text));
        EXPECT_TRUE(canvas.holds(bar_box));
        EXPECT_TRUE(canvas.holds(label));
        EXPECT_TRUE(canvas.holds(value));
        EXPECT_LE(label.right, c.margin);
        // The label is tested against all the bars, not just its own, since a bar drawn leftwards
        // from the zero line reaches towards the labels.
        for (const chart_bar& other : chart.bars)
            EXPECT_FALSE(label.crosses({std::min(other.left, other.right), other.top,
                                        std::max(other.left, other.right), other.bottom}));
    }
}

INSTANTIATE_TEST_SUITE_P(cases, bar_geometry, testing::ValuesIn(bar_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rate is rounded to one decimal, 9.87 to 9.9, and the growth of 7 shows as 7.0. A negative
// amount has its sign after the dollar. The figures are only printed, not recomputed: the tax
// given here is not 9.87 % of the gains. The blank line between the two phases counts as one of
// the fifteen, and no line break follows the last.
TEST(summary_text, composes_all_fifteen_lines) {
    projection p;
    p.current_age = 40;
    p.end_age = 65;
    p.growth_percent = 7.0;
    p.annual_contrib = 10000.0;
    p.starting_principal = 50000.0;
    p.lt_cap_gains_tax_percent = 9.87;
    p.final_value = 1234567.891;
    p.total_invested = 300000.0;
    p.gains = 934567.891;
    p.tax_on_gains = 140185.18365;
    p.net_value = 1094382.70735;
    p.max_annual_distribution = 87654.321;
    p.tax_on_distribution_year = -9876.5;
    p.total_tax_on_distributions = 246912.5;
    p.total_net_distributions = 1944444.44;
    // Figures of the desired schedule must not leak into the text.
    p.desired_annual_distribution_input = 55555.0;

    EXPECT_EQ(summary_text(p), "\u2022 Accumulation Phase:\n"
                               "  - Grew from age 40 to 65 at 7.0% annual growth\n"
                               "  - Annual Contributions (until age 65): $10,000.00\n"
                               "  - Starting Principal: $50,000.00\n"
                               "  - Final Account Value (Pre-Tax): $1,234,567.89\n"
                               "  - Total Invested: $300,000.00\n"
                               "  - Total Gains: $934,567.89\n"
                               "  - Tax on Gains (9.9%): $140,185.18\n"
                               "  - Net Account Value (After Tax): $1,094,382.71\n"
                               "\n"
                               "\u2022 Distribution Phase (Max Withdrawal):\n"
                               "  - Max Annual Distribution (Pre-Tax): $87,654.32\n"
                               "  - Tax per Distribution Year: $-9,876.50\n"
                               "  - Total Tax on Distributions: $246,912.50\n"
                               "  - Net Total Distributions: $1,944,444.44");
}

// Holds a plan reduced to the inputs of the table, with the three rows expected for ages 50, 65
// and 85 in that order.
struct target_case {
    const char* name;
    std::int64_t current_age;
    double starting_principal;
    double annual_contrib;
    double growth_rate;
    double tax_rate;
    target_age_row rows[3];
};

// From age 40 to 50 at 5 %, 10,000 grows to 16,288.95 and ten year-end contributions of 1,000 to
// 12,577.89. Less the 20,000 paid in, the gains are 8,866.84, shown as $8.9K, and 15 % of that is
// $1.3K. Gains above 6,000,000 are taxed in two parts, the plan's rate up to the limit and 40 %
// beyond it: for 8.3 million at 20 %, about 1.2 + 0.9 = 2.1 million. At zero growth a formula that
// divides by the rate would be 0 / 0, yet the gains must be $0.00.
const target_case target_cases[] = {
    // The end age (45 below) plays no part: contributions run on to each target age.
    {"current_age_40",
     40,
     10000.0,
     1000.0,
     0.05,
     0.15,
     {{"50", "$8.9K", "$1.3K"}, {"65", "$46.6K", "$7.0K"}, {"85", "$194.6K", "$29.2K"}}},
    {"current_age_50_is_not_below_50",
     50,
     10000.0,
     1000.0,
     0.05,
     0.15,
     {{"50", "N/A", "N/A"}, {"65", "$17.4K", "$2.6K"}, {"85", "$100.5K", "$15.1K"}}},
    {"current_age_85",
     85,
     10000.0,
     1000.0,
     0.05,
     0.15,
     {{"50", "N/A", "N/A"}, {"65", "N/A", "N/A"}, {"85", "N/A", "N/A"}}},
    {"zero_growth",
     40,
     10000.0,
     1000.0,
     0.0,
     0.15,
     {{"50", "$0.00", "$0.00"}, {"65", "$0.00", "$0.00"}, {"85", "$0.00", "$0.00"}}},
    {"gains_exactly_at_and_far_above_the_estate_threshold",
     64,
     6000000.0,
     0.0,
     1.0,
     0.15,
     {{"50", "N/A", "N/A"}, {"65", "$6.0MM", "$900.0K"}, {"85", "$12582906.0MM", "$5033160.9MM"}}},
    {"estate_rate_replaces_the_gains_rate_above_the_threshold",
     40,
     1000000.0,
     50000.0,
     0.08,
     0.2,
     {{"50", "$1.4MM", "$276.7K"}, {"65", "$8.3MM", "$2.1MM"}, {"85", "$48.0MM", "$18.0MM"}}},
    {"negative_growth",
     40,
     100000.0,
     0.0,
     -0.05,
     0.15,
     {{"50", "$-40126.31", "$-6018.95"},
      {"65", "$-72261.04", "$-10839.16"},
      {"85", "$-90055.97", "$-13508.40"}}},
};

void PrintTo(const target_case& c, std::ostream* out) {
    *out << c.name;
}

// The parameterised cases run under the prefix "cases/", while the plain test of the same suite
// name below runs without it. A test filter has to allow for both.
class target_age_table : public testing::TestWithParam<target_case> {};

TEST_P(target_age_table, shows_gross_gains_and_taxation_per_target_age) {
    const target_case& c = GetParam();
    projection p;
    p.current_age = c.current_age;
    // The end age is set below most of the target ages on purpose. If contributions stopped there,
    // the rows for 65 and 85 would come out smaller than expected.
    p.end_age = c.current_age + 5;
    p.starting_principal = c.starting_principal;
    p.annual_contrib = c.annual_contrib;
    p.growth_rate = c.growth_rate;
    p.tax_rate = c.tax_rate;
    const auto rows = target_age_rows(p);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(c.rows[i].age);
        // Compares the whole row, so the age, the gains and the tax all have to match.
        EXPECT_EQ(rows[i], c.rows[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(cases, target_age_table, testing::ValuesIn(target_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(target_age_table, names_amounts_beyond_the_range_of_a_double) {
    projection p;
    p.current_age = 0;
    p.starting_principal = 1.0;
    p.growth_rate = 9999.0; // (1 + g)^n is 1e200 at 50 and past the double range at 85
    p.tax_rate = 0.15;
    const auto rows = target_age_rows(p);
    // At 50 and 65 the growth factors are 1e200 and 1e260, still finite, so the amounts are
    // written in millions. Only the suffix is checked, as the many digits before it carry no exact
    // meaning.
    EXPECT_TRUE(rows[0].gross_gains.ends_with("MM"));
    EXPECT_TRUE(rows[1].gross_taxation.ends_with("MM"));
    EXPECT_EQ(rows[2], (target_age_row{"85", "Too large", "Too large"}));

    p.growth_rate = -10001.0; // the sign alternates with n, so 85 years overflow towards minus infinity
    // The factor is -10,000, and an odd number of years keeps it negative, so the gains become
    // minus infinity. The text is the same in both directions.
    EXPECT_EQ(target_age_rows(p)[2], (target_age_row{"85", "Too large", "Too large"}));
}

} // namespace
} // namespace corvantis
