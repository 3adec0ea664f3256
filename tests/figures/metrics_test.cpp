/*
 * Checks the figures and sentences shown for a computed plan: the grid of labelled amounts, the
 * comparison of the maximum withdrawal with the desired one, the line telling how the desired
 * amount ends, and the estate note. Most inputs come from a small sample plan that turns $10,000
 * into $11,000 in one year, so the expected amounts can be worked out by hand. Where a sentence
 * depends on just a few fields, drawn fills them in directly without running a projection.
 */
#include "figures/metrics.h"

#include "sample_inputs.h"

#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace samples;

TEST(metric_cells, labels_and_values_in_grid_order) {
    // The sample draws for two years, with growth added before the withdrawal: 11,000 x 1.05 =
    // 11,550, less 5,915.85 leaves 5,634.15. That grows by 5 % to 5,915.85 again, which the second
    // withdrawal empties.
    const projection p = compute_projection(one_year_at_ten_percent(5000.0));
    const std::pair<std::string, std::string> expected[] = {
        {"Total Investment Years:", "1"},
        {"Final Account Value (Pre-Tax):", "$11,000.00"},
        {"Total Invested Amount:", "$10,000.00"},
        {"Total Gains:", "$1,000.00"},
        {"Tax on Gains (15.0%):", "$150.00"},
        {"Net Lump Sum Distribution (After-Tax):", "$10,850.00"},
        {"Max Annual Dist:", "$5,915.85"},
        // The balance after the first year of maximum withdrawals, not after the last.
        {"After Dist. (cont. investing) Balance:", "$5,634.15"},
    };
    const auto cells = metric_cells(p);
    // The loop is bounded by the cells, so expected needs an entry for each cell; a new cell has
    // to be added to both.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].label, expected[i].first) << i;
        EXPECT_EQ(cells[i].value, expected[i].second) << i;
    }
}

// One decimal is the minimum, not a limit: 15 gains a ".0" while 7.25 keeps both digits. The
// summary text differs here, rounding its rate to one decimal.
TEST(tax_on_gains_label, shows_the_rate_as_entered_at_full_precision) {
    const std::pair<double, const char*> cases[] = {
        {15.0, "Tax on Gains (15.0%):"},
        {23.8, "Tax on Gains (23.8%):"},
        {7.25, "Tax on Gains (7.25%):"},
        {0.0, "Tax on Gains (0.0%):"},
    };
    for (const auto& [percent, label] : cases)
        EXPECT_EQ(tax_on_gains_label(percent), label);
}

TEST(max_distribution_exceeds_desired, only_a_strictly_larger_maximum_counts) {
    const projection base = compute_projection(one_year_at_ten_percent(0.0));
    // The maximum does not depend on the desired amount, so the value from this plan can be fed
    // back as the desired amount of the others. Using the computed double makes the equal case
    // exact; a typed 5,915.85 would lie slightly below it and count as exceeded.
    const double maximum = base.max_annual_distribution;
    const std::pair<double, bool> cases[] = {
        {maximum, false},
        {maximum - 0.01, true},
        {maximum + 0.01, false},
        {0.0, true},
    };
    for (const auto& [desired, exceeds] : cases)
        EXPECT_EQ(max_distribution_exceeds_desired(compute_projection(one_year_at_ten_percent(desired))),
                  exceeds)
            << desired;
}

TEST(max_colour_meaning, names_the_colour_and_the_amount_it_is_judged_against) {
    const projection base = compute_projection(one_year_at_ten_percent(0.0));
    const double maximum = base.max_annual_distribution;
    const std::pair<double, const char*> cases[] = {
        {1'000.0, "Green: it exceeds the desired $1,000.00 a year."},
        // Equal is not more.
        {maximum, "Red: it does not exceed the desired $5,915.85 a year."},
    };
    for (const auto& [desired, meaning] : cases) {
        const projection p = compute_projection(one_year_at_ten_percent(desired));
        EXPECT_EQ(max_colour_meaning(p), meaning) << desired;
    }
    EXPECT_EQ(max_comparison_sentence(compute_projection(one_year_at_ten_percent(1'000.0))),
              "The maximum annual distribution exceeds the desired $1,000.00 a year.");
}

// Sets the fields that decide the sentence and fixes the end age at 65, so the ages in the
// expected lines can be checked by hand.
headline_figures drawn(double desired, std::int64_t period, std::int64_t lasted, double final_balance) {
    headline_figures f;
    f.end_age = 65;
    f.desired_annual_distribution_input = desired;
    f.distribution_years = period;
    f.desired_years_lasted = lasted;
    f.desired_final_balance = final_balance;
    return f;
}

TEST(desired_outcome_line, says_whether_the_desired_amount_lasts_and_how_it_ends) {
    // The first withdrawal falls at the end age, so the account runs out at end age + years lasted
    // - 1: 65 + 23 - 1 = 87, and 65 + 30 - 1 = 94. With zero years lasted that would give 64, so
    // the wording changes to "is empty at age 65".
    const std::pair<headline_figures, const char*> cases[] = {
        {drawn(70'000.0, 30, 23, 0.0),
         "Your desired $70,000.00 a year lasts 23 of 30 years: the account runs out at age 87."},
        {drawn(60'000.0, 30, 30, 591'341.74),
         "Your desired $60,000.00 a year lasts all 30 years, leaving $591,341.74."},
        // The last year took what was left, less than desired.
        {drawn(70'000.0, 30, 30, 0.0),
         "Your desired $70,000.00 a year lasts 30 of 30 years: the account runs out at age 94."},
        // Nothing was saved, so there is no year to draw from.
        {drawn(1'000.0, 20, 0, 0.0),
         "Your desired $1,000.00 a year lasts 0 of 20 years: the account is empty at age 65."},
        {drawn(5'000.0, 1, 1, 12.5), "Your desired $5,000.00 a year lasts its 1 year, leaving $12.50."},
        {drawn(5'000.0, 1, 1, 0.0),
         "Your desired $5,000.00 a year lasts 1 of 1 year: the account runs out at age 65."},
        {drawn(-1'000.0, 30, 30, 2'000.0),
         "Your desired $-1,000.00 a year lasts all 30 years, leaving $2,000.00."},
    };
    for (const auto& [figures, line] : cases)
        EXPECT_EQ(desired_outcome_line(figures), line);
}

// The fields the line reads are the projection's own: $11,000 at 65, drawn with 5 % growth a year.
TEST(desired_outcome_line, reads_the_desired_schedule_of_a_computed_plan) {
    // Drawing 20,000 takes the whole 11,550 in the first year, and that short payment still counts
    // as a year. Drawing 1,000 leaves 11,550 - 1,000 = 10,550, then 11,077.50 - 1,000 = 10,077.50.
    const std::pair<projection_inputs, const char*> cases[] = {
        {one_year_at_ten_percent(20'000.0),
         "Your desired $20,000.00 a year lasts 1 of 2 years: the account runs out at age 65."},
        {one_year_at_ten_percent(1'000.0),
         "Your desired $1,000.00 a year lasts all 2 years, leaving $10,077.50."},
        {empty_desired, "Your desired $1,000.00 a year lasts 0 of 20 years: the account is empty at age 45."},
    };
    for (const auto& [inputs, line] : cases)
        EXPECT_EQ(desired_outcome_line(compute_projection(inputs)), line);
}

TEST(shows_estate_note, only_above_six_million_after_tax) {
    const std::pair<double, bool> cases[] = {
        {6'000'000.0, false},
        {6'000'000.01, true},
        {5'999'999.99, false},
    };
    for (const auto& [principal, note] : cases) {
        const projection p = compute_projection(flat_principal(principal));
        // The cases lie one cent either side of the limit, so the test first makes sure that the
        // sample carries the principal through unchanged. If it did not, the note would be judged
        // on some other sum.
        ASSERT_EQ(p.net_value, principal);
        EXPECT_EQ(shows_estate_note(p), note) << principal;
    }
}

TEST(shows_estate_note, judges_the_after_tax_sum_not_the_gains) {
    projection_inputs in = one_year_at_ten_percent(0.0);
    in.starting_principal = 5'800'000.0; // 6,380,000 before tax, 6,293,000 after
    EXPECT_TRUE(shows_estate_note(compute_projection(in)));
    // The sum before tax is still 6,380,000, so the note can disappear only because the after-tax
    // sum is what counts. The gains, 580,000, are far below the limit in both halves of the test.
    in.lt_cap_gains_tax_percent = 100.0; // gains fully taxed: 5,800,000 after tax
    EXPECT_FALSE(shows_estate_note(compute_projection(in)));
}

} // namespace
} // namespace corvantis
