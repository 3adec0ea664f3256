// Today's dollars: figures worked by hand from the rule, and the rule's properties over random plans. To
// replay the properties' plans:
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='todays_dollars_property.*'
#include "engine/headline.h"
#include "engine/plan_figures.h"
#include "engine/todays_dollars.h"
#include "random_plans.h"
#include "same_figures.h"
#include "sample_inputs.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace corvantis {
namespace {

// 62 to 65 at 10 %, 1,000 a year on 10,000, then two years of 5,000: three contributions and two rows of
// each schedule.
constexpr projection_inputs three_years{
    .current_age = 62,
    .end_age = 65,
    .growth_percent = 10.0,
    .annual_contrib = 1'000.0,
    .starting_principal = 10'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 2,
    .desired_annual_distribution_input = 5'000.0,
};

// Growing 1 % a year on 10,000 alone: at 5 % inflation the account loses value in today's dollars.
constexpr projection_inputs slow_growth{
    .current_age = 62,
    .end_age = 65,
    .growth_percent = 1.0,
    .annual_contrib = 0.0,
    .starting_principal = 10'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 2,
    .desired_annual_distribution_input = 5'000.0,
};

// One row of the table. figure reads a single number from the deflated projection and expected
// works the same number out from the nominal one, so a row never compares the engine's result with
// itself. A row passes only if both reach the same double, which makes the order of operations in
// expected part of the rule.
struct deflation_case {
    const char* name;
    projection_inputs in;
    double inflation_percent;
    // This and expected are plain function pointers, so the lambdas of the table can capture
    // nothing. What a lambda needs has to come from its projection argument or stand in it as a
    // constant.
    double (*figure)(const projection& deflated);
    // The rule written out for this plan, on the nominal projection's doubles.
    double (*expected)(const projection& nominal);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages.
// Without it, it would dump the bytes of the struct, pointers included.
void PrintTo(const deflation_case& c, std::ostream* os) {
    *os << c.name;
}

class deflation_table : public testing::TestWithParam<deflation_case> {};

// Computes the nominal projection once, deflates it, and hands the deflated one to figure and the
// nominal one to expected.
TEST_P(deflation_table, figure_follows_the_rule_to_the_last_bit) {
    const deflation_case& c = GetParam();
    const projection nominal = compute_projection(c.in);
    // The lambdas index the desired rows with operator[], which checks no bounds. A schedule of
    // another length has to stop the test here, before a lambda reads past its end.
    ASSERT_EQ(nominal.desired_results.size(), static_cast<std::size_t>(c.in.distribution_years));
    // The deflated projection is used only within this statement. That works because figure
    // returns a double by value, even where the lambda goes through row(), which returns a
    // reference.
    const double figure = c.figure(in_todays_dollars(nominal, c.inflation_percent));
    const double expected = c.expected(nominal);
    // Compares bits instead of allowing a tolerance, so a rule that adds in another order or
    // multiplies by a reciprocal can fail here though it is right to fifteen digits. Unlike ==, it
    // also tells 0.0 from -0.0.
    EXPECT_TRUE(same_bits(figure, expected)) << figure << " beside " << expected;
}

// The factor by which prices have risen after t years, where base is 1 + rate / 100. At 2.5 %
// d(1.025, 3) is about 1.0769 and d(1.025, 4) about 1.1038. It calls pow once for each t; repeated
// multiplication could differ in the last bit and break the comparisons above.
double d(double base, int t) {
    return std::pow(base, static_cast<double>(t));
}

// Counts rows from 1, as the schedule counts its years: row(p, 2) is desired_results[1]. A k of 0
// would wrap around to a huge index. The reference points into p and must not outlive it.
const desired_row& row(const projection& p, std::size_t k) {
    return p.desired_results[k - 1];
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits and underscores. The rows at -50 % multiply by powers of two, which is exact,
// and so check the exponents without depending on how pow rounds: a factor of 16 at t = 4 can only
// be 2^4.
INSTANTIATE_TEST_SUITE_P(
    table, deflation_table,
    testing::Values(
        deflation_case{"inflation_zero_keeps_the_final_value", three_years, 0.0,
                       [](const projection& p) { return p.final_value; },
                       [](const projection& n) { return n.final_value; }},
        deflation_case{"inflation_zero_keeps_the_total_invested", three_years, 0.0,
                       [](const projection& p) { return p.total_invested; },
                       [](const projection&) { return 13'000.0; }},
        // One year at 2.5 %: everything at End Age is divided by 1.025.
        deflation_case{"one_year_final_value", samples::one_year, 2.5,
                       [](const projection& p) { return p.final_value; },
                       [](const projection& n) { return n.final_value / d(1.025, 1); }},
        deflation_case{"one_year_net_lump_sum", samples::one_year, 2.5,
                       [](const projection& p) { return p.net_value; },
                       [](const projection& n) { return n.net_value / d(1.025, 1); }},
        deflation_case{"one_year_tax_on_gains", samples::one_year, 2.5,
                       [](const projection& p) { return p.tax_on_gains; },
                       [](const projection& n) { return n.tax_on_gains / d(1.025, 1); }},
        deflation_case{"one_year_principal_alone_is_today", samples::one_year, 2.5,
                       [](const projection& p) { return p.total_invested; },
                       [](const projection&) { return 10'000.0; }},
        deflation_case{"one_year_at_fifty_percent", samples::one_year, 50.0,
                       [](const projection& p) { return p.final_value; },
                       [](const projection& n) { return n.final_value / 1.5; }},
        // Contributions: year k's falls at t = k, summed in order from 0.0.
        deflation_case{"contributions_each_at_their_year", three_years, 2.5,
                       [](const projection& p) { return p.total_invested; },
                       [](const projection&) {
                           // The principal is paid in at t = 0 and is not divided. The three
                           // factors are about 0.9756, 0.9518 and 0.9286, together 2.8560, so the
                           // total is about 12,856.02 against 13,000 nominal. The factors are
                           // added first and multiplied by the contribution once; dividing each
                           // contribution separately could round differently.
                           return 10'000.0 + 1'000.0 * (((0.0 + 1.0 / d(1.025, 1)) + 1.0 / d(1.025, 2)) +
                                                        1.0 / d(1.025, 3));
                       }},
        deflation_case{"gains_from_the_deflated_figures", three_years, 2.5,
                       [](const projection& p) { return p.gains; },
                       [](const projection& n) {
                           // Rebuilt here because gains cannot be deflated by one factor: the
                           // money went in at different times. Dividing the nominal 13,000 by
                           // d(1.025, 3) would give about 12,071.79 instead of 12,856.02 and
                           // overstate the gains by some 784.
                           const double invested =
                               10'000.0 + 1'000.0 * (((0.0 + 1.0 / d(1.025, 1)) + 1.0 / d(1.025, 2)) +
                                                     1.0 / d(1.025, 3));
                           // Both sides are in today's dollars before the subtraction: the final
                           // value from t = 3, the invested money from t = 0 to 3. Where the
                           // difference would be negative the gains stop at 0, as the slow_growth
                           // row shows.
                           return n.final_value / d(1.025, 3) - invested;
                       }},
        deflation_case{"gains_clamped_at_zero_when_inflation_outruns_growth", slow_growth, 5.0,
                       [](const projection& p) { return p.gains; }, [](const projection&) { return 0.0; }},
        deflation_case{"max_annual_distribution_at_end_age", three_years, 2.5,
                       [](const projection& p) { return p.max_annual_distribution; },
                       [](const projection& n) { return n.max_annual_distribution / d(1.025, 3); }},
        deflation_case{"tax_per_distribution_year_at_end_age", three_years, 2.5,
                       [](const projection& p) { return p.tax_on_distribution_year; },
                       [](const projection& n) { return n.tax_on_distribution_year / d(1.025, 3); }},
        deflation_case{
            "after_dist_balance_at_end_age", three_years, 2.5,
            [](const projection& p) { return p.after_dist_balance; },
            [](const projection& n) { return n.max_distribution_results[0].balance / d(1.025, 3); }},
        // Schedule rows: row k falls at t = years + k - 1.
        deflation_case{
            "max_schedule_second_balance", three_years, 2.5,
            [](const projection& p) { return p.max_distribution_results[1].balance; },
            [](const projection& n) { return n.max_distribution_results[1].balance / d(1.025, 4); }},
        deflation_case{"desired_first_withdrawal", three_years, 2.5,
                       [](const projection& p) { return row(p, 1).pre_tax; },
                       [](const projection& n) { return row(n, 1).pre_tax / d(1.025, 3); }},
        deflation_case{"desired_second_withdrawal", three_years, 2.5,
                       [](const projection& p) { return row(p, 2).pre_tax; },
                       [](const projection& n) { return row(n, 2).pre_tax / d(1.025, 4); }},
        deflation_case{"desired_second_tax", three_years, 2.5,
                       [](const projection& p) { return row(p, 2).tax_year; },
                       [](const projection& n) { return row(n, 2).tax_year / d(1.025, 4); }},
        deflation_case{"desired_second_net", three_years, 2.5,
                       [](const projection& p) { return row(p, 2).net_distribution; },
                       [](const projection& n) { return row(n, 2).net_distribution / d(1.025, 4); }},
        deflation_case{"desired_second_balance", three_years, 2.5,
                       [](const projection& p) { return row(p, 2).balance_after; },
                       [](const projection& n) { return row(n, 2).balance_after / d(1.025, 4); }},
        deflation_case{"desired_cumulative_tax_sums_deflated_rows", three_years, 2.5,
                       [](const projection& p) { return row(p, 2).cumulative_tax; },
                       [](const projection& n) {
                           // Each year's tax is deflated at its own t and only then added. With a
                           // tax of 100 in both years the sum is 92.86 + 90.60 = 183.46; deflating
                           // the nominal running total of 200 at t = 4 would give 181.19.
                           return (0.0 + row(n, 1).tax_year / d(1.025, 3)) + row(n, 2).tax_year / d(1.025, 4);
                       }},
        deflation_case{"desired_cumulative_net_sums_deflated_rows", three_years, 2.5,
                       [](const projection& p) { return cumulative_net_distributions(p)[1]; },
                       [](const projection& n) {
                           // The same running sum for the net amounts. Index 1 is the second year,
                           // so both rows are in it.
                           return (0.0 + row(n, 1).net_distribution / d(1.025, 3)) +
                                  row(n, 2).net_distribution / d(1.025, 4);
                       }},
        deflation_case{"desired_final_balance_at_its_row", three_years, 2.5,
                       [](const projection& p) { return p.desired_final_balance; },
                       [](const projection& n) { return row(n, 2).balance_after / d(1.025, 4); }},
        deflation_case{"total_tax_on_distributions", three_years, 2.5,
                       [](const projection& p) { return p.total_tax_on_distributions; },
                       [](const projection& n) {
                           // The maximum schedule pays the same tax in both years, so one nominal
                           // amount is multiplied by the sum of the factors, about 0.9286 + 0.9060
                           // = 1.8346. The cumulative tax of the desired schedule has to add row
                           // by row instead, since its amounts may differ from year to year.
                           return n.tax_on_distribution_year *
                                  ((0.0 + 1.0 / d(1.025, 3)) + 1.0 / d(1.025, 4));
                       }},
        deflation_case{"net_total_distributions", three_years, 2.5,
                       [](const projection& p) { return p.total_net_distributions; },
                       [](const projection& n) {
                           // The net amount is formed from nominal figures first and scaled once.
                           // Scaling the withdrawal and the tax apart and then subtracting could
                           // change the last bits.
                           return (n.max_annual_distribution - n.tax_on_distribution_year) *
                                  ((0.0 + 1.0 / d(1.025, 3)) + 1.0 / d(1.025, 4));
                       }},
        // At -50 % every d(t) is 2^-t, so each amount doubles exactly once a year.
        deflation_case{"negative_inflation_final_value", three_years, -50.0,
                       [](const projection& p) { return p.final_value; },
                       [](const projection& n) { return n.final_value * 8.0; }},
        deflation_case{"negative_inflation_total_invested", three_years, -50.0,
                       [](const projection& p) { return p.total_invested; },
                       [](const projection&) { return 10'000.0 + 1'000.0 * (2.0 + 4.0 + 8.0); }},
        deflation_case{"negative_inflation_second_balance", three_years, -50.0,
                       [](const projection& p) { return p.max_distribution_results[1].balance; },
                       [](const projection& n) { return n.max_distribution_results[1].balance * 16.0; }},
        deflation_case{
            "negative_inflation_cumulative_tax", three_years, -50.0,
            [](const projection& p) { return row(p, 2).cumulative_tax; },
            [](const projection& n) { return row(n, 1).tax_year * 8.0 + row(n, 2).tax_year * 16.0; }},
        deflation_case{"negative_inflation_total_tax_on_distributions", three_years, -50.0,
                       [](const projection& p) { return p.total_tax_on_distributions; },
                       [](const projection& n) { return n.tax_on_distribution_year * 24.0; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second row's age is 66 because row 1 falls at End Age, 65. taxable_fraction is a ratio and
// has to come through exactly as the nominal projection has it, even though the gains are not
// simply the nominal gains over one factor.
TEST(todays_dollars_test, counts_and_years_are_not_money) {
    const projection p = in_todays_dollars(compute_projection(three_years), 2.5);
    EXPECT_EQ(p.years, 3);
    EXPECT_EQ(p.desired_years_lasted, 2);
    EXPECT_EQ(p.desired_results[1].year, 2);
    EXPECT_EQ(p.desired_results[1].age, 66);
    EXPECT_EQ(p.max_distribution_results[1].year, 2);
    EXPECT_EQ(p.taxable_fraction, compute_projection(three_years).taxable_fraction);
}

// Walked from the figure table, so that a money figure it gains is deflated too: one left nominal would
// stand beside the deflated ones as if it were money of today.
TEST(todays_dollars_test, every_money_figure_of_the_table_shrinks_and_the_count_stays) {
    // three_years suits this test because it pays contributions after t = 0. With the starting
    // principal alone, total_invested would be the same in today's dollars and the strict
    // comparison below would fail.
    const headline_figures nominal = compute_headline(three_years);
    const headline_figures deflated = in_todays_dollars(nominal, 2.5);
    for (const figure_facts& facts : plan_figures) {
        const double before = figure_value(nominal, facts.figure);
        const double after = figure_value(deflated, facts.figure);
        // A figure of zero stays zero whatever the rate, so it could not show whether it was
        // deflated. A figure added to the table therefore needs a positive value in this plan, or
        // the test needs another plan.
        ASSERT_GT(before, 0.0) << facts.key << " shows nothing to deflate in this plan";
        // Money has to be strictly smaller after 2.5 % inflation; any other unit has to be equal,
        // not merely close.
        if (facts.unit == figure_unit::money)
            EXPECT_LT(after, before) << facts.key;
        else
            EXPECT_EQ(after, before) << facts.key;
    }
}

// With no desired rows there is no last balance to deflate, so the figure has to be a plain 0.0.
// Comparing bits also rules out -0.0.
TEST(todays_dollars_test, empty_desired_schedule_still_ends_at_zero) {
    const headline_figures h = in_todays_dollars(compute_headline(samples::empty_desired), 2.5);
    EXPECT_EQ(h.desired_years_lasted, 0);
    EXPECT_TRUE(same_bits(h.desired_final_balance, 0.0));
}

// Over 200,000 years a positive rate only shrinks amounts; at -50 % they double every year and leave the
// double range, which all_figures_finite reports so that the view can refuse them.
TEST(todays_dollars_test, largest_plan_stays_in_range_unless_prices_fall) {
    const projection nominal = compute_projection(samples::largest);
    EXPECT_TRUE(all_figures_finite(in_todays_dollars(nominal, 2.5)));
    // At 50 % the factor 1.5^t itself leaves the double range near t = 1,750. That does no harm to
    // the result, since a finite amount over an infinite factor is 0, which still counts as
    // finite.
    EXPECT_TRUE(all_figures_finite(in_todays_dollars(nominal, 50.0)));
    // At -50 % the factor is 0.5^t, so an amount of 1 passes the largest double, just under
    // 2^1024, after 1,024 years, a small part of this plan.
    EXPECT_FALSE(all_figures_finite(in_todays_dollars(nominal, -50.0)));
    // The headline figures are computed and checked without the schedules, so their own check has
    // to report the overflow as well.
    EXPECT_FALSE(headline_finite(in_todays_dollars(compute_headline(samples::largest), -50.0)));
}

// accepted tells which of two outcomes to expect from inflation_refusal: an empty optional or the
// range message.
struct rate_case {
    const char* name;
    double percent;
    bool accepted;
};

void PrintTo(const rate_case& c, std::ostream* os) {
    *os << c.name;
}

class inflation_rate_test : public testing::TestWithParam<rate_case> {};

// An empty optional means the rate may be used. A refused rate is compared with the whole message,
// so out of range, infinite and not a number must read the same to the user.
TEST_P(inflation_rate_test, only_minus_fifty_to_fifty_is_accepted) {
    const rate_case& c = GetParam();
    const std::optional<std::string> refusal = inflation_refusal(c.percent);
    if (c.accepted)
        EXPECT_EQ(refusal, std::nullopt);
    else
        EXPECT_EQ(refusal, msg_inflation_range());
}

// nextafter gives the double right beside each limit, so the limits themselves are allowed and
// nothing beyond them is, with no tolerance. Not-a-number needs its own row: it compares false
// with both limits, so a test for "below -50 or above 50" would let it through.
INSTANTIATE_TEST_SUITE_P(
    table, inflation_rate_test,
    testing::Values(rate_case{"zero", 0.0, true}, rate_case{"default", 2.5, true},
                    rate_case{"lowest", -50.0, true}, rate_case{"highest", 50.0, true},
                    rate_case{"just_below", std::nextafter(-50.0, -51.0), false},
                    rate_case{"just_above", std::nextafter(50.0, 51.0), false},
                    rate_case{"hundred", 100.0, false},
                    rate_case{"infinite", std::numeric_limits<double>::infinity(), false},
                    rate_case{"not_a_number", std::numeric_limits<double>::quiet_NaN(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// The digits are as many as the number needs: 3.0 loses its point and -1.25 keeps both decimals. A
// fixed number of decimals would fail one of these.
TEST(todays_dollars_phrase, names_the_rate_in_its_shortest_digits) {
    EXPECT_EQ(todays_dollars_phrase(2.5), "in today's dollars at 2.5 % inflation");
    EXPECT_EQ(todays_dollars_phrase(3.0), "in today's dollars at 3 % inflation");
    EXPECT_EQ(todays_dollars_phrase(-1.25), "in today's dollars at -1.25 % inflation");
}

TEST(inflation_text, is_read_as_the_form_reads_a_number_and_refused_with_one_message) {
    // Shared by the rows whose text is a number but lies outside the limits. "-1,000" belongs
    // here: its comma is a thousands separator, so it is read as -1000 and refused for its size,
    // not its form.
    const std::string out_of_range = "Inflation (%) must be between -50 and 50.";
    // read holds the rate when the text is accepted and the message when it is not. Two variants
    // are equal only if they hold the same alternative with the same value, so one comparison
    // checks both the decision and its content.
    const struct {
        const char* text;
        std::variant<double, std::string> read;
    } cases[] = {
        {"2.5", 2.5},
        {" -50 ", -50.0},
        {"50", 50.0},
        {"0.5e1", 5.0},
        {"50.5", out_of_range},
        {"-1,000", out_of_range},
        // A decimal comma is not a thousands separator: "2,5" is not 25, nor 2.5.
        {"2,5", std::string("Inflation (%): \"2,5\" is not a number.")},
        {"", std::string("Inflation (%): \"\" is not a number.")},
        {"2.5 %", std::string("Inflation (%): \"2.5 %\" is not a number.")},
        {"nan", std::string("Inflation (%): \"nan\" is not a number.")},
    };
    // Streams the text in quotes after a failure, so that blanks around it and the empty text can
    // be seen.
    for (const auto& c : cases)
        EXPECT_EQ(read_inflation(c.text), c.read) << '"' << c.text << '"';
}

// Empty when both projections' rows have the same bits; else the first row that differs.
std::string first_row_difference(const projection& a, const projection& b) {
    // The loops below run to the sizes of a and index b with the same k, so unequal lengths have
    // to return first.
    if (a.max_distribution_results.size() != b.max_distribution_results.size() ||
        a.desired_results.size() != b.desired_results.size())
        return "schedule lengths";
    for (std::size_t k = 0; k < a.max_distribution_results.size(); ++k)
        if (!same_bits(a.max_distribution_results[k].balance, b.max_distribution_results[k].balance))
            return "maximum schedule row " + std::to_string(k + 1);
    for (std::size_t k = 0; k < a.desired_results.size(); ++k) {
        const desired_row& x = a.desired_results[k];
        const desired_row& y = b.desired_results[k];
        // Amounts are compared by their bits, the year and age as integers. The row is reported
        // counted from 1, like the schedule's years.
        if (!same_bits(x.pre_tax, y.pre_tax) || !same_bits(x.tax_year, y.tax_year) ||
            !same_bits(x.cumulative_tax, y.cumulative_tax) ||
            !same_bits(x.net_distribution, y.net_distribution) ||
            !same_bits(x.balance_after, y.balance_after) || x.year != y.year || x.age != y.age)
            return "desired schedule row " + std::to_string(k + 1);
    }
    // An empty string means no difference, which lets callers compare with "" and have GoogleTest
    // print the differing row.
    return {};
}

class todays_dollars_property : public seeded_test {
  protected:
    // Hundredths of a percent from -50 % to 50 %.
    double inflation() { return (static_cast<double>(below(10'001)) - 5'000.0) / 100.0; }
};

// At 0 % the factor is pow(1, t), exactly 1, so dividing changes no bit. What could still differ
// are the totals the rule adds up anew: they have to be summed in the order the nominal projection
// uses.
TEST_F(todays_dollars_property, inflation_zero_keeps_every_bit) {
    for (int i = 0; i <= 20'000; ++i) {
        // Passes 0 to 19,999 draw random plans; the last, 20,000, takes the largest plan without
        // drawing, so that one is covered whatever the seed.
        const projection_inputs in = i < 20'000 ? random_plan(rng) : samples::largest;
        SCOPED_TRACE(testing::Message() << "plan " << i << ": " << describe(in));
        const projection nominal = compute_projection(in);
        const projection deflated = in_todays_dollars(nominal, 0.0);
        // first_difference covers the single figures and first_row_difference the schedules, so
        // both are needed for a whole projection. ASSERT ends the test at the first failing plan,
        // whose trace names it, instead of going on through thousands.
        ASSERT_EQ(first_difference(deflated, nominal), "");
        ASSERT_EQ(first_row_difference(deflated, nominal), "");
        ASSERT_EQ(first_difference(in_todays_dollars(compute_headline(in), 0.0), nominal), "");
    }
}

// There are three ways to the same figures: deflating the whole projection, deflating the headline
// alone, and deflating the headline with factors prepared beforehand. They have to agree in every
// bit, or a view showing one beside another could contradict itself.
TEST_F(todays_dollars_property, headline_figures_deflate_as_the_whole_projection_does) {
    for (int i = 0; i <= 20'000; ++i) {
        const projection_inputs in = i < 20'000 ? random_plan(rng) : samples::largest;
        const double rate = inflation();
        SCOPED_TRACE(testing::Message() << "plan " << i << ": " << describe(in) << ", inflation " << rate);
        const projection deflated = in_todays_dollars(compute_projection(in), rate);
        ASSERT_EQ(first_difference(in_todays_dollars(compute_headline(in), rate), deflated), "");
        // A rule that computed its factors ahead deflates with the same bits.
        const todays_dollars tabled(rate, longest_deflation_year(in));
        // The table of factors has to reach the last year this plan deflates, which
        // longest_deflation_year supplies from the same inputs.
        ASSERT_EQ(first_difference(in_todays_dollars(compute_headline(in), tabled), deflated), "");
        // The figures read off the schedules are the deflated schedules' own.
        ASSERT_TRUE(
            same_bits(deflated.after_dist_balance, deflated.max_distribution_results.front().balance));
        // The desired schedule may be empty, and its final balance is then 0.0; calling back() on
        // it would be undefined. The maximum schedule above is read with front() and so must have
        // at least one row.
        ASSERT_TRUE(same_bits(
            deflated.desired_final_balance,
            deflated.desired_results.empty() ? 0.0 : deflated.desired_results.back().balance_after));
    }
}

} // namespace
} // namespace corvantis
