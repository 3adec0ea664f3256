/*
 * Checks the texts of two detail boxes, one for the maximum distribution and one for the desired
 * distribution, and the labels of the year choices that go with them. Each test computes a
 * projection from a small sample, then asks for the box of one year and compares all ten texts or
 * single fields. The maximum box derives its running totals from the year number, while the
 * desired box reads the schedule's rows and takes running net sums that the caller computes
 * beforehand with cumulative_net_distributions.
 */
#include "figures/detail_values.h"

#include "engine/format.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace samples;

TEST(year_option_label, plain_digits_without_grouping) {
    EXPECT_EQ(year_option_label(1, 65), "Year 1 (Age 65)");
    EXPECT_EQ(year_option_label(100000, 100064), "Year 100000 (Age 100064)");
    EXPECT_EQ(year_option_label(2, -3), "Year 2 (Age -3)");
}

TEST(option_labels, max_counts_from_end_age_and_desired_reads_its_rows) {
    // Withdrawing 7,000 a year empties the account in year 2 of 3, so the desired schedule has two
    // rows and index 1 is its last. The maximum labels still reach year 3.
    const projection p = compute_projection(one_year_at_ten_percent(7000.0, 3));
    EXPECT_EQ(max_option_label(p, 0), "Year 1 (Age 65)");
    EXPECT_EQ(max_option_label(p, 2), "Year 3 (Age 67)");
    EXPECT_EQ(desired_option_label(p, 1), "Year 2 (Age 66)");
}

struct max_case {
    // Counts years from 1, unlike the labels' index and the desired box's row, which count from 0.
    std::int64_t k;
    detail_texts expected;
};

TEST(max_box_texts, yearly_figures_repeat_and_cumulative_ones_grow_with_k) {
    const projection p = compute_projection(one_year_at_ten_percent(5000.0));
    // The 11,000 at age 65 grows by 5 % to 11,550 before 5,915.85 is withdrawn, leaving 5,634.15.
    // Gains are 1,000 of the 11,000, so the tax is 15 % of one eleventh of the withdrawal, 80.67.
    // Totals are rounded only at the end: two years give 11,670.37, not twice 5,835.18.
    const max_case cases[] = {
        {1,
         {"$10,000.00", "1", "65", "$5,915.85", "$5,835.18", "$1,000.00", "$80.67", "$80.67", "$5,634.15",
          "$5,835.18"}},
        {2,
         {"$10,000.00", "2", "66", "$5,915.85", "$5,835.18", "$1,000.00", "$80.67", "$161.34",
          format_money(p.max_distribution_results[1].balance), "$11,670.37"}},
        // Past the schedule the balance reads 0 rather than reaching outside it.
        {3,
         {"$10,000.00", "3", "67", "$5,915.85", "$5,835.18", "$1,000.00", "$80.67", "$242.01", "$0.00",
          "$17,505.55"}},
    };
    for (const max_case& c : cases)
        EXPECT_EQ(max_box_texts(p, c.k), c.expected) << "k = " << c.k;
}

TEST(max_box_texts, last_year_totals_match_the_whole_schedule) {
    const projection p = compute_projection(one_year_at_ten_percent(5000.0, 30));
    const detail_texts last = max_box_texts(p, 30);
    EXPECT_EQ(text_of(last, detail_field::cum_tax), format_money(p.total_tax_on_distributions));
    EXPECT_EQ(text_of(last, detail_field::cum_post_tax), format_money(p.total_net_distributions));
    // The last withdrawal should leave nothing, but floating-point arithmetic may leave a tiny
    // negative remainder, which prints as "$-0.00".
    EXPECT_TRUE(text_of(last, detail_field::balance_after) == "$0.00" ||
                text_of(last, detail_field::balance_after) == "$-0.00");
}

struct desired_case {
    double desired;
    std::int64_t distribution_years;
    // Index into desired_results. Both -1 and an index past the last row mean that nothing is
    // selected.
    std::int64_t row;
    detail_texts expected;
};

TEST(desired_box_texts, rows_carry_their_own_amounts_and_running_totals) {
    // In the first row 11,000 grows to 11,550 and 5,000 is taken, leaving 6,550; the next year
    // 6,877.50 less 5,000 leaves 1,877.50.
    const desired_case cases[] = {
        {5000.0,
         2,
         0,
         {"$10,000.00", "1", "65", "$5,000.00", "$4,931.82", "$1,000.00", "$68.18", "$68.18", "$6,550.00",
          "$4,931.82"}},
        {5000.0,
         2,
         1,
         {"$10,000.00", "2", "66", "$5,000.00", "$4,931.82", "$1,000.00", "$68.18", "$136.36", "$1,877.50",
          "$9,863.64"}},
        // The balance runs out in year 2 of 3: that year withdraws what was left and ends at zero.
        {7000.0,
         3,
         1,
         {"$10,000.00", "2", "66", "$4,777.50", "$4,712.35", "$1,000.00", "$65.15", "$160.60", "$0.00",
          "$11,616.90"}},
        // Nothing selected: every field blank, the figures shared with the max box included.
        {5000.0, 2, -1, {}},
        {5000.0, 2, 2, {}},
    };
    for (const desired_case& c : cases) {
        const projection p = compute_projection(one_year_at_ten_percent(c.desired, c.distribution_years));
        EXPECT_EQ(desired_box_texts(p, cumulative_net_distributions(p), c.row), c.expected)
            << "desired " << c.desired << ", row " << c.row;
    }
}

TEST(desired_box_texts, cumulative_post_tax_is_the_sum_of_the_yearly_amounts_so_far) {
    const projection p = compute_projection(one_year_at_ten_percent(321.77, 40));
    const auto sums = cumulative_net_distributions(p);
    double total = 0.0;
    for (std::size_t row = 0; row < p.desired_results.size(); ++row) {
        // Adds the unrounded amounts and formats only the total; adding the displayed cents
        // instead could drift over 40 years.
        total += p.desired_results[row].net_distribution;
        EXPECT_EQ(
            text_of(desired_box_texts(p, sums, static_cast<std::int64_t>(row)), detail_field::cum_post_tax),
            format_money(total));
    }
}

TEST(desired_box_texts, empty_schedule_leaves_every_field_blank) {
    projection_inputs in = one_year_at_ten_percent(5000.0);
    // Nothing is left to grow or withdraw, so the schedule has no rows and even row 0 lies outside
    // it.
    in.starting_principal = 0.0;
    const projection p = compute_projection(in);
    ASSERT_TRUE(p.desired_results.empty());
    EXPECT_EQ(desired_box_texts(p, cumulative_net_distributions(p), 0), detail_texts{});
}

} // namespace
} // namespace corvantis
