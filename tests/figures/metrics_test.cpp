#include "figures/metrics.h"

#include "sample_inputs.h"

#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace samples;

TEST(metric_cells, labels_and_values_in_grid_order) {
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
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].label, expected[i].first) << i;
        EXPECT_EQ(cells[i].value, expected[i].second) << i;
    }
}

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

TEST(shows_estate_note, only_above_six_million_after_tax) {
    const std::pair<double, bool> cases[] = {
        {6'000'000.0, false},
        {6'000'000.01, true},
        {5'999'999.99, false},
    };
    for (const auto& [principal, note] : cases) {
        const projection p = compute_projection(flat_principal(principal));
        ASSERT_EQ(p.net_value, principal);
        EXPECT_EQ(shows_estate_note(p), note) << principal;
    }
}

TEST(shows_estate_note, judges_the_after_tax_sum_not_the_gains) {
    projection_inputs in = one_year_at_ten_percent(0.0);
    in.starting_principal = 5'800'000.0; // 6,380,000 before tax, 6,293,000 after
    EXPECT_TRUE(shows_estate_note(compute_projection(in)));
    in.lt_cap_gains_tax_percent = 100.0; // gains fully taxed: 5,800,000 after tax
    EXPECT_FALSE(shows_estate_note(compute_projection(in)));
}

} // namespace
} // namespace corvantis
