// The difference of plan B's figure from plan A's, and whether it is better or worse for the saver.
#include "engine/comparison.h"
#include "engine/headline.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace corvantis {
namespace {

// One row: a figure, its value a under plan A and b under plan B, and the difference expected
// between them. The same change in value can be good, bad or neither depending on the figure,
// which is why the row names one.
struct difference_case {
    const char* name;
    plan_figure figure;
    double a;
    double b;
    double amount;
    // Empty when a is zero of either sign, since nothing can be a percentage of zero. Otherwise it
    // is the amount over the magnitude of a: from -200 to -100 the amount is 100, and 100 / 200
    // gives +50, where dividing by -200 would turn the sign.
    std::optional<double> relative_percent;
    difference_verdict verdict;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type. Without it a failing row would be printed as raw bytes.
void PrintTo(const difference_case& c, std::ostream* os) {
    *os << c.name;
}

class difference_rule : public testing::TestWithParam<difference_case> {};

// The comparisons are exact, with no tolerance, so an expected percentage must equal the computed
// one to the last bit. That is why the 17 to 30 row spells out 13.0 / 17.0 * 100.0 instead of a
// rounded decimal.
TEST_P(difference_rule, gives_the_signed_amount_the_relative_difference_and_the_verdict) {
    const difference_case& c = GetParam();
    const figure_difference d = figure_difference_of(c.figure, c.a, c.b);
    EXPECT_EQ(d.amount, c.amount);
    EXPECT_EQ(d.relative_percent, c.relative_percent);
    EXPECT_EQ(d.verdict, c.verdict);
}

// The row's name becomes the suffix of the test's name, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    cases, difference_rule,
    testing::Values(difference_case{"more_money_is_better", plan_figure::net_value, 1000.0, 1100.0, 100.0,
                                    10.0, difference_verdict::better},
                    difference_case{"less_money_is_worse", plan_figure::final_value, 2000.0, 1500.0, -500.0,
                                    -25.0, difference_verdict::worse},
                    // Tax follows the gains: a smaller one is often only less money.
                    difference_case{"more_tax_is_neither", plan_figure::tax_on_gains, 1000.0, 1100.0, 100.0,
                                    10.0, difference_verdict::neutral},
                    difference_case{"less_tax_is_neither", plan_figure::total_tax_on_distributions, 400.0,
                                    300.0, -100.0, -25.0, difference_verdict::neutral},
                    difference_case{"less_tax_a_year_is_neither", plan_figure::tax_on_distribution_year, 70.0,
                                    35.0, -35.0, -50.0, difference_verdict::neutral},
                    difference_case{"more_invested_is_neither", plan_figure::total_invested, 100.0, 150.0,
                                    50.0, 50.0, difference_verdict::neutral},
                    difference_case{"equal_figures_are_the_same_whatever_their_sense",
                                    plan_figure::total_invested, 100.0, 100.0, 0.0, 0.0,
                                    difference_verdict::same},
                    difference_case{"equal_taxes_are_the_same", plan_figure::tax_on_distribution_year, 7.0,
                                    7.0, 0.0, 0.0, difference_verdict::same},
                    difference_case{"no_relative_difference_from_zero", plan_figure::desired_final_balance,
                                    0.0, 250.0, 250.0, std::nullopt, difference_verdict::better},
                    difference_case{"nor_from_negative_zero", plan_figure::gains, -0.0, -0.0, 0.0,
                                    std::nullopt, difference_verdict::same},
                    difference_case{"longer_lasting_is_better", plan_figure::desired_years_lasted, 17.0, 30.0,
                                    13.0, 13.0 / 17.0 * 100.0, difference_verdict::better},
                    // A negative figure A: the relative difference keeps the amount's sign.
                    difference_case{"from_a_negative_figure", plan_figure::desired_final_balance, -200.0,
                                    -100.0, 100.0, 50.0, difference_verdict::better}),
    [](const testing::TestParamInfo<difference_case>& info) { return info.param.name; });

// Checks the overload that takes two whole plans against figure_value read from each, always B
// minus A. Looping over plan_figures means that a figure added to that table is tested here with
// no new row, and its key names it on failure.
TEST(difference_of_plans, reads_each_figure_of_both_plans) {
    const headline_figures a = compute_headline(samples::typical);
    const headline_figures b = compute_headline(samples::saving_from_40);
    for (const figure_facts& facts : plan_figures) {
        const figure_difference d = figure_difference_of(facts.figure, a, b);
        EXPECT_EQ(d.amount, figure_value(b, facts.figure) - figure_value(a, facts.figure)) << facts.key;
    }
}

} // namespace
} // namespace corvantis
