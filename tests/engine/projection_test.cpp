/*
 * Runs compute_projection and its helpers from the saving phase through both withdrawal schedules
 * and on to the overflow checks. Most tests take the plan from typical(), change a few inputs and
 * compare the results with exact figures, hand arithmetic or a second run. Two table-driven suites
 * cover the taxed share of a withdrawal and the point where the desired schedule stops. The
 * expected values build on one another: final value less the amount paid in is the gain, the gain
 * sets the taxable fraction, and that fraction sets the yearly tax.
 */
#include "engine/plan_figures.h"
#include "engine/projection.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace corvantis {
namespace {

// 30 to 65 at 7 %, 6,000 a year on 10,000, 15 % tax, 25 years of 50,000 wanted.
projection_inputs typical() {
    // Returned by value, so a test can change its copy and leave the shared sample as it was.
    return samples::saving_from_30;
}

// Figures worked out independently, step by step in the written order of operations; any reordering of the
// arithmetic shows up in the last bits.
TEST(compute_projection_test, typical_figures_match_to_the_last_bit) {
    const projection p = compute_projection(typical());
    EXPECT_EQ(p.years, 35);
    EXPECT_EQ(p.growth_rate, 0.07);
    EXPECT_EQ(p.tax_rate, 0.15);
    EXPECT_EQ(p.distribution_growth_rate, 0.05);
    // Hexadecimal literals name a double exactly, with no decimal rounding in between. This one is
    // about 936,187.
    EXPECT_EQ(p.final_value, 0x1.c91f62b7f5c03p+19);
    // 10,000 + 35 * 6,000, which leaves a gain of about 716,187.
    EXPECT_EQ(p.total_invested, 220000.0);
    EXPECT_EQ(p.gains, 0x1.5db362b7f5c03p+19);
    EXPECT_EQ(p.tax_on_gains, 0x1.a3a4100ff3b37p+16);
    EXPECT_EQ(p.net_value, 0x1.94aae0b5f749cp+19);
    EXPECT_EQ(p.max_annual_distribution, 0x1.0378c62ff7d25p+16);
    // 716,187 / 936,187 is about 0.765, so a withdrawal of about 66,425 is taxed 66,425 * 0.765 *
    // 0.15, about 7,622.
    EXPECT_EQ(p.taxable_fraction, 0x1.87aea29733996p-1);
    EXPECT_EQ(p.tax_on_distribution_year, 0x1.dc648f8060e08p+12);
    // ASSERT rather than EXPECT, because back() on an empty vector is undefined.
    ASSERT_EQ(p.max_distribution_results.size(), 25u);
    EXPECT_EQ(p.max_distribution_results.back().year, 25);
    // The level withdrawal is meant to use the account up; rounding leaves about 1.5e-9 instead of
    // zero.
    EXPECT_EQ(p.max_distribution_results.back().balance, 0x1.9c00000000000p-30);
    EXPECT_EQ(p.total_tax_on_distributions, 0x1.742e901c4baf6p+17);
    EXPECT_EQ(p.total_net_distributions, 0x1.66e6e3a769c2bp+20);

    ASSERT_EQ(p.desired_results.size(), 25u);
    const desired_row& last = p.desired_results.back();
    EXPECT_EQ(last.year, 25);
    // The first row has the end age, 65, so the 25th has 65 + 24.
    EXPECT_EQ(last.age, 89);
    EXPECT_EQ(last.pre_tax, 50000.0);
    EXPECT_EQ(last.tax_year, 0x1.6698821b2ddd8p+12);
    EXPECT_EQ(last.cumulative_tax, 0x1.182725a53bd54p+17);
    EXPECT_EQ(last.net_distribution, 0x1.59ccefbc9a445p+15);
    EXPECT_EQ(last.balance_after, 0x1.7ec45a3c314eap+19);
}

// The two schedules are indexed from 0 but number their years from 1, while the age in the first
// desired row is the end age itself, with nothing added.
TEST(compute_projection_test, schedules_number_years_from_one_and_ages_from_the_end_age) {
    const projection p = compute_projection(typical());
    for (std::size_t i = 0; i < p.max_distribution_results.size(); ++i)
        EXPECT_EQ(p.max_distribution_results[i].year, static_cast<std::int64_t>(i) + 1);
    for (std::size_t i = 0; i < p.desired_results.size(); ++i) {
        EXPECT_EQ(p.desired_results[i].year, static_cast<std::int64_t>(i) + 1);
        EXPECT_EQ(p.desired_results[i].age, 65 + static_cast<std::int64_t>(i));
    }
}

TEST(accumulated_value_test, contributions_come_at_the_end_of_each_year) {
    // One year: the principal grows, the contribution made at its end does not.
    EXPECT_DOUBLE_EQ(accumulated_value(1000.0, 100.0, 0.1, 1), 1200.0);
    // The first contribution grows for one year and the second not at all: 1,210 + 110 + 100 =
    // 1,420.
    EXPECT_DOUBLE_EQ(accumulated_value(1000.0, 100.0, 0.1, 2), 1000.0 * 1.21 + 100.0 * 1.1 + 100.0);
    // With no years the principal comes back untouched, so the comparison can be exact.
    EXPECT_EQ(accumulated_value(1000.0, 100.0, 0.1, 0), 1000.0);
    EXPECT_EQ(invested_amount(1000.0, 100.0, 7), 1700.0);
}

// Zero growth is a case of its own, since a closed annuity formula would divide by the rate. The
// sums are whole numbers that a double holds exactly, so 220,000 must come out with no tolerance.
TEST(compute_projection_test, zero_growth_has_no_gains_and_no_tax) {
    projection_inputs in = typical();
    in.growth_percent = 0.0;
    const projection p = compute_projection(in);
    EXPECT_EQ(p.final_value, 10000.0 + 6000.0 * 35);
    EXPECT_EQ(p.gains, 0.0);
    EXPECT_EQ(p.taxable_fraction, 0.0);
    EXPECT_EQ(p.tax_on_distribution_year, 0.0);
    EXPECT_EQ(p.total_tax_on_distributions, 0.0);
    for (const desired_row& row : p.desired_results)
        EXPECT_EQ(row.tax_year, 0.0);
}

// At -100 % the yearly growth factor is 0, so each year wipes out what was there before. The last
// 6,000 survives because it is paid in after that year's growth.
TEST(compute_projection_test, total_loss_keeps_only_the_last_contribution) {
    projection_inputs in = typical();
    in.growth_percent = -100.0;
    EXPECT_EQ(compute_projection(in).final_value, 6000.0);
}

// Which share of each withdrawal is taxed.
enum class taxed { share_of_gain, nothing, everything };

// One row of the table below: a plan and the kind of share its withdrawals must be taxed on. The
// name serves both as the test's suffix and as its printed value.
struct taxable_case {
    const char* name;
    projection_inputs in;
    taxed expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of taxable_case. Without it a failure would show the raw bytes of the struct.
void PrintTo(const taxable_case& c, std::ostream* os) {
    *os << c.name;
}

// Lets a table row state just what differs from the typical plan. The change works on a local
// copy, so rows cannot affect one another.
projection_inputs changed(std::function<void(projection_inputs&)> change) {
    projection_inputs in = typical();
    change(in);
    return in;
}

class taxable_fraction_test : public testing::TestWithParam<taxable_case> {};

// Works out the expected share from the row's kind, then follows it through the fraction, the
// yearly tax, the net total and the desired rows. A kind of "nothing" keeps the initial share of
// 0.
TEST_P(taxable_fraction_test, no_withdrawal_is_taxed_below_zero_or_above_its_whole_amount) {
    const taxable_case& c = GetParam();
    const projection p = compute_projection(c.in);
    double share = 0.0;
    if (c.expected == taxed::share_of_gain) {
        share = (p.final_value - p.total_invested) / p.final_value;
        // Makes sure the row really is an ordinary gain; at 0 or 1 it would duplicate one of the
        // other two kinds.
        ASSERT_GT(share, 0.0);
        ASSERT_LT(share, 1.0);
    } else if (c.expected == taxed::everything) {
        share = 1.0;
    }
    // Bit for bit, so a tax of -0.0 (shown as "$-0.00") would fail too.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(p.taxable_fraction), std::bit_cast<std::uint64_t>(share));
    // The zero case is written out because a negative withdrawal times 0.0 is -0.0, which would
    // fail the bit comparison below.
    const double tax = share == 0.0 ? 0.0 : p.max_annual_distribution * share * p.tax_rate;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(p.tax_on_distribution_year), std::bit_cast<std::uint64_t>(tax));
    EXPECT_EQ(p.total_net_distributions,
              (p.max_annual_distribution - p.tax_on_distribution_year) * c.in.distribution_years);
    double cumulative = 0.0;
    // Has no rows to visit for the plan that ends in debt, as its desired schedule is empty.
    for (const desired_row& row : p.desired_results) {
        EXPECT_GE(row.tax_year, 0.0);
        // The comparison above accepts -0.0, since it equals 0.0, so the sign is looked at
        // separately.
        EXPECT_FALSE(std::signbit(row.tax_year));
        // Holds just when the taxed share is at most 1.
        EXPECT_LE(row.tax_year, row.pre_tax * p.tax_rate);
        EXPECT_LE(row.net_distribution, row.pre_tax);
        EXPECT_GE(row.cumulative_tax, cumulative);
        cumulative = row.cumulative_tax;
    }
    if (c.expected == taxed::nothing) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(p.total_tax_on_distributions),
                  std::bit_cast<std::uint64_t>(0.0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    table, taxable_fraction_test,
    testing::Values(taxable_case{"gain_is_taxed_as_its_share", typical(), taxed::share_of_gain},
                    // Ends positive but below the 220,000 paid in: gains and tax on gains are 0, and so is
                    // every withdrawal's tax.
                    taxable_case{"loss_at_minus_5_percent",
                                 changed([](auto& in) { in.growth_percent = -5.0; }), taxed::nothing},
                    taxable_case{"loss_with_no_tax_rate_is_plus_zero", changed([](auto& in) {
                                     // A negative gain times a rate of 0 is -0.0 in floating
                                     // point; this row expects plus zero instead.
                                     in.growth_percent = -5.0;
                                     in.lt_cap_gains_tax_percent = 0.0;
                                 }),
                                 taxed::nothing},
                    taxable_case{"nothing_gained_at_zero_growth",
                                 changed([](auto& in) { in.growth_percent = 0.0; }), taxed::nothing},
                    // 10,000 less 500 a year for 35 years at 10 %: -7,500 paid in, about 145,500 at the end.
                    taxable_case{"negative_amount_paid_in_is_all_gain", changed([](auto& in) {
                                     // The gain of about 153,000 is larger than the final value,
                                     // so the plain share would be about 1.05; the expected share
                                     // stops at 1.
                                     in.growth_percent = 10.0;
                                     in.annual_contrib = -500.0;
                                 }),
                                 taxed::everything},
                    // A debt of 1,000,000 grows to about -10,700,000; the plain share would be about 0.91.
                    // The level withdrawal is negative, and its tax exactly 0, never -0.0.
                    taxable_case{"negative_final_value", changed([](auto& in) {
                                     in.starting_principal = -1e6;
                                     in.annual_contrib = 0.0;
                                 }),
                                 taxed::nothing}),
    [](const auto& info) { return std::string(info.param.name); });

// With a final value of 0 the plain share would be 0 / 0, which is not a number, so the fraction
// must come out as 0. The maximum schedule still has its 25 rows, all zero, while the desired
// schedule has none.
TEST(compute_projection_test, empty_account_withdraws_nothing) {
    projection_inputs in = typical();
    in.starting_principal = 0.0;
    in.annual_contrib = 0.0;
    const projection p = compute_projection(in);
    EXPECT_EQ(p.final_value, 0.0);
    EXPECT_EQ(p.taxable_fraction, 0.0);
    EXPECT_EQ(p.max_annual_distribution, 0.0);
    ASSERT_EQ(p.max_distribution_results.size(), 25u);
    for (const auto& entry : p.max_distribution_results)
        EXPECT_EQ(entry.balance, 0.0);
    EXPECT_TRUE(p.desired_results.empty());
}

// The saving phase must not notice the box, so final and net value agree exactly between the runs.
// A higher rate during the drawing years can only raise the level withdrawal.
TEST(compute_projection_test, check_box_changes_only_the_distribution_rate) {
    projection_inputs ticked = typical();
    ticked.do_not_derisk = true;
    const projection a = compute_projection(ticked);
    const projection b = compute_projection(typical());
    EXPECT_EQ(a.distribution_growth_rate, 0.075);
    EXPECT_EQ(b.distribution_growth_rate, 0.05);
    EXPECT_EQ(a.final_value, b.final_value);
    EXPECT_EQ(a.net_value, b.net_value);
    EXPECT_GT(a.max_annual_distribution, b.max_annual_distribution);
    // Each drawing year grows the balance first and withdraws afterwards. In the unticked run that
    // is about 936,187 * 1.05 - 50,000, or 932,996.
    EXPECT_EQ(a.desired_results.front().balance_after, a.final_value * 1.075 - 50000.0);
    EXPECT_EQ(b.desired_results.front().balance_after, b.final_value * 1.05 - 50000.0);
}

TEST(compute_projection_test, one_year_period_withdraws_the_grown_balance) {
    projection_inputs in = typical();
    in.distribution_years = 1;
    const projection p = compute_projection(in);
    // The tolerance is about eight units in the last place at this size, enough for a
    // level-payment formula to round differently from a plain product.
    EXPECT_NEAR(p.max_annual_distribution, p.final_value * 1.05, p.final_value * 1e-15);
    ASSERT_EQ(p.max_distribution_results.size(), 1u);
    EXPECT_NEAR(p.max_distribution_results[0].balance, 0.0, 1e-6);
}

// Rounding errors are themselves compounded for 60 years, so the last balance is only near zero.
// The row count shows that such a residue does not cut the schedule short.
TEST(compute_projection_test, max_schedule_ends_near_zero_without_stopping_early) {
    projection_inputs in = typical();
    in.distribution_years = 60;
    const projection p = compute_projection(in);
    ASSERT_EQ(p.max_distribution_results.size(), 60u);
    EXPECT_NEAR(p.max_distribution_results.back().balance, 0.0, 1e-6);
    EXPECT_EQ(p.total_tax_on_distributions, p.tax_on_distribution_year * 60);
}

// One row of the desired-schedule table. The amount is given as a multiple because the balance and
// the maximum it refers to are known only after a first run.
struct desired_case {
    const char* name;
    double desired;           // as a multiple of max_annual_distribution, or of the first grown balance
    bool relative_to_balance; // false: multiple of the maximum
    std::size_t rows;         // 0: fewer than the period
    // True if the last row pays out whatever is left and ends at exactly 0.
    bool last_empties;
};

void PrintTo(const desired_case& c, std::ostream* os) {
    *os << c.name;
}

class desired_schedule_test : public testing::TestWithParam<desired_case> {};

TEST_P(desired_schedule_test, stops_exactly_when_the_account_runs_out) {
    const desired_case& c = GetParam();
    projection_inputs in = typical();
    const projection base = compute_projection(in);
    // For the typical plan a multiple of 1 is about 982,996 of the grown balance, or about 66,425
    // of the maximum. The first run can supply both, as neither depends on the desired amount.
    in.desired_annual_distribution_input =
        c.desired * (c.relative_to_balance ? base.final_value * 1.05 : base.max_annual_distribution);
    const projection p = compute_projection(in);
    const double wanted = in.desired_annual_distribution_input;
    ASSERT_FALSE(p.desired_results.empty());
    if (c.rows != 0)
        EXPECT_EQ(p.desired_results.size(), c.rows);
    else
        EXPECT_LT(p.desired_results.size(), 25u);
    const desired_row& last = p.desired_results.back();
    if (c.last_empties) {
        EXPECT_EQ(last.balance_after, 0.0);
        // The closing payment is what remains in the account, which may be less than the amount
        // asked for.
        EXPECT_LE(last.pre_tax, wanted);
    } else {
        EXPECT_GT(last.balance_after, 0.0);
    }
    // Leaves out the last row, which may be a partial payment. Writing i + 1 < size() also avoids
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < p.desired_results.size(); ++i)
        EXPECT_EQ(p.desired_results[i].pre_tax, wanted);
    // With nothing withdrawn the balance simply compounds, each row being the one before times
    // 1.05.
    if (wanted == 0.0) {
        for (std::size_t i = 1; i < p.desired_results.size(); ++i)
            EXPECT_EQ(p.desired_results[i].balance_after, p.desired_results[i - 1].balance_after * 1.05);
    }
}

INSTANTIATE_TEST_SUITE_P(table, desired_schedule_test,
                         testing::Values(desired_case{"zero", 0.0, false, 25, false},
                                         desired_case{"half_the_maximum", 0.5, false, 25, false},
                                         desired_case{"above_the_maximum", 1.5, false, 0, true},
                                         desired_case{"the_whole_grown_balance", 1.0, true, 1, true},
                                         desired_case{"above_the_grown_balance", 3.0, true, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A debt leaves nothing to draw from, so there is not even a first row, unlike an account that is
// emptied in its first year.
TEST(compute_projection_test, negative_final_value_gives_no_desired_rows) {
    projection_inputs in = typical();
    in.starting_principal = -1e6;
    in.annual_contrib = 0.0;
    EXPECT_TRUE(compute_projection(in).desired_results.empty());
}

// Each money figure of the table, and the taxable fraction the distribution's tax is worked from, refuses the
// plan on its own when it leaves the double range.
TEST(headline_finite_test, any_one_figure_out_of_range_refuses_the_plan) {
    const headline_figures figures = compute_projection(typical());
    // The untouched figures must pass first; otherwise the refusals below would prove nothing
    // about the poisoned member.
    ASSERT_TRUE(headline_finite(figures));
    // The fraction is listed by hand because the loop below picks up money figures alone. A money
    // figure added to plan_figures is covered without a change here.
    std::vector<std::pair<const char*, double headline_figures::*>> checked{
        {"taxable_fraction", &headline_figures::taxable_fraction}};
    for (const figure_facts& facts : plan_figures)
        if (facts.unit == figure_unit::money)
            checked.emplace_back(facts.key, facts.amount);
    for (const auto& [name, member] : checked)
        for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
            // A fresh copy for each value, so exactly one member is bad at a time.
            headline_figures poisoned = figures;
            poisoned.*member = bad;
            EXPECT_FALSE(headline_finite(poisoned)) << name << " = " << bad;
        }
}

TEST(all_figures_finite_test, rejects_overflow_in_figures_and_in_running_sums) {
    EXPECT_TRUE(all_figures_finite(compute_projection(typical())));

    projection_inputs compounding = typical();
    compounding.growth_percent = 1000.0;
    // Growing elevenfold a year for 1,000 years gives a factor of about 10^1041, far above the
    // largest double of about 1.8e308.
    compounding.end_age = compounding.current_age + 1000;
    EXPECT_FALSE(all_figures_finite(compute_projection(compounding)));

    // Every row is finite, but the two post-tax withdrawals of -1e308 add up past the double range.
    projection_inputs running_sum;
    running_sum.current_age = 0;
    running_sum.end_age = 1;
    // Half of the account of 2 is gain, taxed at -200 %: each payment of 5e307 into the account is taxed
    // 5e307 more, and the balance stays near 1e308.
    running_sum.growth_percent = 100.0;
    running_sum.starting_principal = 1.0;
    running_sum.lt_cap_gains_tax_percent = -200.0;
    running_sum.distribution_years = 2;
    // The tax is -5e307 * 0.5 * -2 = 5e307, so each row nets -1e308. Two of them make -2e308,
    // which becomes minus infinity.
    running_sum.desired_annual_distribution_input = -5e307;
    const projection p = compute_projection(running_sum);
    ASSERT_EQ(p.desired_results.size(), 2u);
    // Shows that the row itself is in range, so the running sum is what overflows.
    EXPECT_TRUE(std::isfinite(p.desired_results[1].net_distribution));
    EXPECT_FALSE(std::isfinite(cumulative_net_distributions(p).back()));
    EXPECT_FALSE(all_figures_finite(p));
}

} // namespace
} // namespace corvantis
