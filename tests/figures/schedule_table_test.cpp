/*
 * Checks that the schedule table and the detail boxes agree on the same plan, year by year. Both
 * are reduced to the same eight strings, one set formatted from a table row and the other read
 * from a box, and then compared. Some amounts are also compared as raw numbers against the
 * projection.
 */
#include "figures/schedule_table.h"

#include "engine/format.h"
#include "figures/detail_values.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace samples;

// The columns a schedule row carries, rendered as its detail box renders the same fields.
std::array<std::string, 8> rendered(const schedule_row& row) {
    // The order here has to match the field list in box_columns, because the two arrays are
    // compared position by position.
    return {format_whole(row.year),
            format_whole(row.age),
            format_money(row.pre_tax),
            format_money(row.tax),
            format_money(row.post_tax),
            format_money(row.cumulative_tax),
            format_money(row.cumulative_post_tax),
            format_money(row.balance_after)};
}

std::array<std::string, 8> box_columns(const detail_texts& box) {
    const detail_field order[] = {detail_field::year,         detail_field::age,
                                  detail_field::pre_tax,      detail_field::tax_year,
                                  detail_field::post_tax,     detail_field::cum_tax,
                                  detail_field::cum_post_tax, detail_field::balance_after};
    std::array<std::string, 8> out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = text_of(box, order[i]);
    return out;
}

// The balance runs out in year 2 of 3, so the desired schedule is shorter than the period.
TEST(schedule_rows, every_row_shows_what_its_detail_box_shows_for_that_year) {
    // In the second plan 11,000 grows to 11,550, and 7,000 is drawn, leaving 4,550. That grows to
    // 4,777.50, less than the next 7,000, so the desired schedule ends after two rows.
    for (const projection_inputs& in : {saving_from_40, one_year_at_ten_percent(7000.0, 3)}) {
        const projection p = compute_projection(in);
        const auto max_rows = schedule_rows(p, schedule_kind::max);
        // The rows are indexed below, so a wrong count has to stop the test here rather than let
        // it read past the end.
        ASSERT_EQ(max_rows.size(), static_cast<std::size_t>(p.distribution_years));
        // Years of the maximum schedule are counted from 1 and the desired rows below from 0, as
        // their box functions expect; hence k - 1 for the vectors here and no shift there.
        for (std::size_t k = 1; k <= max_rows.size(); ++k) {
            EXPECT_EQ(rendered(max_rows[k - 1]), box_columns(max_box_texts(p, static_cast<std::int64_t>(k))))
                << "max year " << k;
            // The texts are rounded to cents, so a slightly different balance could pass as text.
            // This compares the unrounded numbers.
            EXPECT_EQ(max_rows[k - 1].balance_after, p.max_distribution_results[k - 1].balance);
        }

        const auto sums = cumulative_net_distributions(p);
        const auto desired_rows = schedule_rows(p, schedule_kind::desired);
        ASSERT_EQ(desired_rows.size(), p.desired_results.size());
        for (std::size_t row = 0; row < desired_rows.size(); ++row) {
            EXPECT_EQ(rendered(desired_rows[row]),
                      box_columns(desired_box_texts(p, sums, static_cast<std::int64_t>(row))))
                << "desired row " << row;
            EXPECT_EQ(desired_rows[row].tax, p.desired_results[row].tax_year);
            EXPECT_EQ(desired_rows[row].cumulative_post_tax, sums[row]);
        }
    }
}

TEST(schedule_rows, a_schedule_without_rows_is_an_empty_table) {
    projection_inputs in = one_year_at_ten_percent(5000.0);
    in.starting_principal = 0.0;
    const projection p = compute_projection(in);
    EXPECT_TRUE(schedule_rows(p, schedule_kind::desired).empty());
    // With nothing saved, the maximum schedule still has a row for each of the sample's two
    // distribution years, while the desired one has none.
    EXPECT_EQ(schedule_rows(p, schedule_kind::max).size(), 2u);
}

} // namespace
} // namespace corvantis
