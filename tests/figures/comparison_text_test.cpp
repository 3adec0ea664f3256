// The texts of a figure and of its difference from the first plan, as plans side by side show them.
#include "figures/comparison_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace corvantis {
namespace {

headline_figures lasting(std::int64_t lasted, std::int64_t period) {
    headline_figures f;
    f.desired_years_lasted = lasted;
    f.distribution_years = period;
    f.net_value = 461'254.375;
    return f;
}

// "all" appears once the years lasted reach the period, so 17 of 30 is plain "17 years" and a
// period of 0 reads "all 0 years". The unit is singular for exactly 1, with or without "all".
TEST(figure_value_text, shows_money_as_the_results_window_and_years_by_whether_the_period_is_reached) {
    EXPECT_EQ(figure_value_text(lasting(30, 30), plan_figure::net_value), "$461,254.38");
    EXPECT_EQ(figure_value_text(lasting(30, 30), plan_figure::desired_years_lasted), "all 30 years");
    EXPECT_EQ(figure_value_text(lasting(1, 1), plan_figure::desired_years_lasted), "all 1 year");
    EXPECT_EQ(figure_value_text(lasting(17, 30), plan_figure::desired_years_lasted), "17 years");
    EXPECT_EQ(figure_value_text(lasting(1, 30), plan_figure::desired_years_lasted), "1 year");
    EXPECT_EQ(figure_value_text(lasting(0, 0), plan_figure::desired_years_lasted), "all 0 years");
}

struct text_case {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    plan_figure figure;
    double amount;
    // Empty when there is no percentage to give, as in the from_zero row; the text is then an em
    // dash.
    std::optional<double> relative_percent;
    const char* amount_text;
    const char* relative_text;
    const char* phrase;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// text_case. Without it a failure would print the parameter as raw bytes.
void PrintTo(const text_case& c, std::ostream* os) {
    *os << c.name;
}

class difference_texts : public testing::TestWithParam<text_case> {};

TEST_P(difference_texts, sign_the_amount_and_round_the_percentage) {
    const text_case& c = GetParam();
    // The verdict is same even for rows with a gain or a loss: the wording must come from the
    // amount and the percentage, not from the verdict.
    const figure_difference d{c.amount, c.relative_percent, difference_verdict::same};
    EXPECT_EQ(difference_amount_text(c.figure, d), c.amount_text);
    EXPECT_EQ(difference_relative_text(d), c.relative_text);
    EXPECT_EQ(difference_phrase(c.figure, d, "Plan A"), c.phrase);
}

// The amount and percentage texts carry a sign, while the phrase drops it and says "more" or
// "less" instead. Percentages round to one decimal, so -2.96 becomes 3.0 with a minus.
INSTANTIATE_TEST_SUITE_P(
    cases, difference_texts,
    testing::Values(text_case{"gain", plan_figure::max_annual_distribution, 3'179.255, 7.6049, "+$3,179.26",
                              "+7.6 %", "$3,179.26 more than Plan A"},
                    text_case{"loss_with_a_true_minus", plan_figure::final_value, -12'000.0, -2.96,
                              "\u2212$12,000.00", "\u22123.0 %", "$12,000.00 less than Plan A"},
                    text_case{"none", plan_figure::gains, 0.0, 0.0, "$0.00", "0.0 %", "the same as Plan A"},
                    text_case{"from_zero", plan_figure::desired_final_balance, 250.0, std::nullopt,
                              "+$250.00", "\u2014", "$250.00 more than Plan A"},
                    text_case{"years", plan_figure::desired_years_lasted, 2.0, 11.76, "+2 years", "+11.8 %",
                              "2 years more than Plan A"},
                    text_case{"one_year_less", plan_figure::desired_years_lasted, -1.0, -3.33, "\u22121 year",
                              "\u22123.3 %", "1 year less than Plan A"},
                    // A sliver below a cent still says which way it goes.
                    text_case{"sliver", plan_figure::net_value, -0.001, -1e-7, "\u2212$0.00", "\u22120.0 %",
                              "$0.00 less than Plan A"}),
    [](const testing::TestParamInfo<text_case>& info) { return info.param.name; });

TEST(verdict_text, names_better_worse_and_same_and_leaves_neutral_unjudged) {
    EXPECT_EQ(verdict_text(difference_verdict::better), "better");
    EXPECT_EQ(verdict_text(difference_verdict::worse), "worse");
    EXPECT_EQ(verdict_text(difference_verdict::same), "same");
    EXPECT_EQ(verdict_text(difference_verdict::neutral), "");
}

} // namespace
} // namespace corvantis
