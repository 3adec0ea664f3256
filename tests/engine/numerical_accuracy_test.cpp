// Figures checked against exact rational arithmetic where the plain formulas go wrong, and ordinary plans
// checked against those plain formulas bit for bit, typed into the form with thousands separators. To replay
// the property's plans:
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='numerical_accuracy_property.*'
#include "engine/format.h"
#include "engine/numeric.h"
#include "engine/projection.h"
#include "engine/validation.h"
#include "random_plans.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

namespace corvantis {
namespace {

// The accumulation and the maximum-schedule recurrence as they were before the fixes, kept verbatim.
double accumulated_before(double starting_principal, double annual_contrib, double growth_rate,
                          std::int64_t n) {
    const double factor = std::pow(1.0 + growth_rate, static_cast<double>(n));
    const double fv_principal = starting_principal * factor;
    const double fv_contrib = growth_rate != 0.0 ? annual_contrib * ((factor - 1.0) / growth_rate)
                                                 : annual_contrib * static_cast<double>(n);
    return fv_principal + fv_contrib;
}

std::vector<double> max_balances_before(double final_value, double r, std::int64_t n) {
    const double max_annual_distribution =
        (final_value * r) / (1.0 - std::pow(1.0 + r, -static_cast<double>(n)));
    std::vector<double> balances;
    double balance = final_value;
    for (std::int64_t i = 1; i <= n; ++i) {
        balance = balance * (1.0 + r) - max_annual_distribution;
        balances.push_back(balance);
    }
    return balances;
}

bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The desired schedule as it was computed before the taxable share was clamped, kept verbatim but for the
// share, which is passed in.
std::vector<desired_row> desired_before(const projection& p, double taxable_fraction) {
    std::vector<desired_row> rows;
    const double r = p.distribution_growth_rate;
    double balance = p.final_value;
    double cumulative_tax = 0.0;
    for (std::int64_t k = 1; k <= p.distribution_years && balance > 0.0; ++k) {
        balance = balance * (1.0 + r);
        const double withdrawal =
            balance < p.desired_annual_distribution_input ? balance : p.desired_annual_distribution_input;
        const double tax_year = (withdrawal * taxable_fraction) * p.tax_rate;
        cumulative_tax += tax_year;
        const double balance_after = balance - withdrawal;
        rows.push_back({k, p.end_age + k - 1, withdrawal, tax_year, cumulative_tax, withdrawal - tax_year,
                        balance_after});
        balance = balance_after;
    }
    return rows;
}

bool same_rows(const std::vector<desired_row>& a, const std::vector<desired_row>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const desired_row& x, const desired_row& y) {
        return x.year == y.year && x.age == y.age && same_bits(x.pre_tax, y.pre_tax) &&
               same_bits(x.tax_year, y.tax_year) && same_bits(x.cumulative_tax, y.cumulative_tax) &&
               same_bits(x.net_distribution, y.net_distribution) &&
               same_bits(x.balance_after, y.balance_after);
    });
}

// The eight texts of a plan as the form shows them once each field has been left.
using form_texts = std::array<std::string, form_field_count>;

form_texts shown_texts(const projection_inputs& in) {
    form_texts texts;
    for (const field_facts& f : form_fields) {
        std::string& text = texts[static_cast<std::size_t>(f.field)];
        if (is_whole_number_field(f.field)) {
            const std::int64_t v = whole_input_value(in, f.field);
            const std::string sign = v < 0 ? "-" : "";
            text = sign + group_thousands(format_whole(v < 0 ? -v : v));
        } else {
            text = format_real_grouped(input_value(in, f.field));
        }
    }
    return texts;
}

std::variant<projection_inputs, std::string> read_texts(const form_texts& texts, bool do_not_derisk) {
    return read_form([&texts](form_field f) { return texts[static_cast<std::size_t>(f)]; },
                     [do_not_derisk] { return do_not_derisk; });
}

bool same_inputs(const projection_inputs& a, const projection_inputs& b) {
    return a.current_age == b.current_age && a.end_age == b.end_age &&
           same_bits(a.growth_percent, b.growth_percent) && same_bits(a.annual_contrib, b.annual_contrib) &&
           same_bits(a.starting_principal, b.starting_principal) &&
           same_bits(a.lt_cap_gains_tax_percent, b.lt_cap_gains_tax_percent) &&
           a.distribution_years == b.distribution_years &&
           same_bits(a.desired_annual_distribution_input, b.desired_annual_distribution_input) &&
           a.do_not_derisk == b.do_not_derisk;
}

projection_inputs plan(std::int64_t current_age, std::int64_t end_age, double growth_percent,
                       double annual_contrib, double starting_principal, std::int64_t distribution_years) {
    projection_inputs in;
    in.current_age = current_age;
    in.end_age = end_age;
    in.growth_percent = growth_percent;
    in.annual_contrib = annual_contrib;
    in.starting_principal = starting_principal;
    in.lt_cap_gains_tax_percent = 15.0;
    in.distribution_years = distribution_years;
    in.desired_annual_distribution_input = 50000.0;
    return in;
}

projection_inputs ticked(projection_inputs in) {
    in.do_not_derisk = true;
    return in;
}

// Whether the figure must keep the plain formulas' bits or must differ from them.
enum class against_today { same, changed };

struct accuracy_case {
    const char* name;
    projection_inputs in;
    std::int64_t year; // 0: final_value; k: balance after year k of the maximum schedule
    const char* shown;
    against_today bits;
};

void PrintTo(const accuracy_case& c, std::ostream* os) {
    *os << c.name;
}

class accuracy_table : public testing::TestWithParam<accuracy_case> {};

TEST_P(accuracy_table, figure_is_right_to_the_cent) {
    const accuracy_case& c = GetParam();
    const projection p = compute_projection(c.in);
    double figure = p.final_value;
    double before = accumulated_before(c.in.starting_principal, c.in.annual_contrib, p.growth_rate, p.years);
    if (c.year > 0) {
        ASSERT_EQ(p.max_distribution_results.size(), static_cast<std::size_t>(c.in.distribution_years));
        figure = p.max_distribution_results[static_cast<std::size_t>(c.year - 1)].balance;
        before = max_balances_before(p.final_value, p.distribution_growth_rate,
                                     c.in.distribution_years)[static_cast<std::size_t>(c.year - 1)];
    }
    EXPECT_EQ(format_money(figure), c.shown);
    EXPECT_EQ(same_bits(figure, before), c.bits == against_today::same) << figure << " beside " << before;
    // A plan whose figures are all finite is shown; one with an overflowing figure is refused.
    EXPECT_EQ(all_figures_finite(p), std::isfinite(figure));
}

// Expected figures: exact rational arithmetic (Python's fractions.Fraction) on the inputs as typed, e.g.
// growth 7/100, r = 5/100, final_value = C ((1 + g)^n - 1) / g and the year-k balance of an N-year schedule
// final_value ((1 + r)^N - (1 + r)^k) / ((1 + r)^N - 1), rounded half away from zero to the cent. The switch
// years (the first year the double recurrence strays more than 0.005 from the closed form) come from
// replaying the double arithmetic in Python, which calls the same libm pow.
INSTANTIATE_TEST_SUITE_P(
    exact, accuracy_table,
    testing::Values(
        // 30 to 65 at 7 %, 10,000 a year: the maximum schedule over long periods.
        accuracy_case{"n360_keeps_the_recurrence_to_year_327", plan(30, 65, 7, 10000, 0, 360), 327,
                      "$1,106,071.25", against_today::same},
        accuracy_case{"n360_takes_the_closed_form_from_year_328", plan(30, 65, 7, 10000, 0, 360), 328,
                      "$1,092,256.37", against_today::changed},
        accuracy_case{"n360_ends_at_zero", plan(30, 65, 7, 10000, 0, 360), 360, "$0.00",
                      against_today::changed},
        accuracy_case{"n500_keeps_the_recurrence_to_year_295", plan(30, 65, 7, 10000, 0, 500), 295,
                      "$1,382,306.15", against_today::same},
        accuracy_case{"n500_takes_the_closed_form_from_year_296", plan(30, 65, 7, 10000, 0, 500), 296,
                      "$1,382,303.02", against_today::changed},
        accuracy_case{"n500_ends_at_zero", plan(30, 65, 7, 10000, 0, 500), 500, "$0.00",
                      against_today::changed},
        accuracy_case{"n600_ends_at_zero", plan(30, 65, 7, 10000, 0, 600), 600, "$0.00",
                      against_today::changed},
        accuracy_case{"n1000_year_999", plan(30, 65, 7, 10000, 0, 1000), 999, "$65,827.08",
                      against_today::changed},
        accuracy_case{"n1000_ends_at_zero", plan(30, 65, 7, 10000, 0, 1000), 1000, "$0.00",
                      against_today::changed},
        // About $200 billion at 7.5 %: in year 94 the recurrence strays from the closed form by a hair more
        // than its tolerance of $0.1998, so the year takes the closed form.
        accuracy_case{"large_account_strays_by_a_hair_in_year_94",
                      ticked(plan(30, 103, 11.51, 7632072.40, 3982627.90, 95)), 94, "$13,956,190,281.52",
                      against_today::changed},
        // Tiny growth rates, 35 years of 10,000; 1e-4 % divided by 100.0 is the double 1e-6 itself.
        accuracy_case{"growth_of_1e_minus_14_percent", plan(30, 65, 1e-14, 10000, 0, 25), 0, "$350,000.00",
                      against_today::changed},
        accuracy_case{"growth_of_1e_minus_12_percent", plan(30, 65, 1e-12, 10000, 0, 25), 0, "$350,000.00",
                      against_today::changed},
        accuracy_case{"growth_of_1e_minus_7_percent", plan(30, 65, 1e-7, 10000, 0, 25), 0, "$350,000.01",
                      against_today::changed},
        accuracy_case{"growth_just_below_1e_minus_6", plan(30, 65, 9.9999999e-5, 10000, 0, 25), 0,
                      "$350,005.95", against_today::changed},
        accuracy_case{"negative_growth_just_inside_1e_minus_6", plan(30, 65, -9.9999999e-5, 10000, 0, 25), 0,
                      "$349,994.05", against_today::changed},
        accuracy_case{"growth_of_exactly_1e_minus_6", plan(30, 65, 1e-4, 10000, 0, 25), 0, "$350,005.95",
                      against_today::same},
        // Ages 0 to 100,000 at 7 %: (1.07)^100000 overflows. The plain formulas gave $nan for all three.
        accuracy_case{"nothing_paid_in_stays_zero", plan(0, 100000, 7, 0, 0, 25), 0, "$0.00",
                      against_today::changed},
        accuracy_case{"principal_alone_overflows", plan(0, 100000, 7, 0, 10000, 25), 0, "$inf",
                      against_today::changed},
        accuracy_case{"contributions_alone_overflow", plan(0, 100000, 7, 10000, 0, 25), 0, "$inf",
                      against_today::changed}),
    [](const auto& info) { return std::string(info.param.name); });

class numerical_accuracy_property : public seeded_test {};

// The final value and every point of the Summary's and the graph's curve.
void expect_accumulation_bits(const projection_inputs& in, const projection& p) {
    const double g = p.growth_rate;
    ASSERT_TRUE(
        same_bits(p.final_value, accumulated_before(in.starting_principal, in.annual_contrib, g, p.years)));
    for (std::int64_t n = 0; n <= p.years; ++n)
        ASSERT_TRUE(same_bits(accumulated_value(in.starting_principal, in.annual_contrib, g, n),
                              accumulated_before(in.starting_principal, in.annual_contrib, g, n)))
            << "year " << n;
}

// Accounts of billions over 90 to 100 years at 7.5 % (about 1 plan in 250 here) can end with the recurrence
// further than the tolerance from its closed form; from the first such year the closed form rules, every
// other year keeps the recurrence's bits. Sets strayed where the closed form took over.
void expect_max_schedule_bits(const projection& p, bool& strayed) {
    const double r = p.distribution_growth_rate;
    const std::int64_t periods = p.distribution_years;
    const std::vector<double> before = max_balances_before(p.final_value, r, periods);
    const double tolerance = std::max(0.005, 1e-12 * std::fabs(p.final_value));
    const double denominator = 1.0 - std::pow(1.0 + r, static_cast<double>(-periods));
    strayed = false;
    ASSERT_EQ(p.max_distribution_results.size(), before.size());
    for (std::int64_t k = 1; k <= periods; ++k) {
        const double closed_form =
            p.final_value * (1.0 - std::pow(1.0 + r, static_cast<double>(k - periods))) / denominator;
        const double expected_before = before[static_cast<std::size_t>(k - 1)];
        strayed = strayed || !(std::fabs(expected_before - closed_form) <= tolerance);
        ASSERT_TRUE(same_bits(p.max_distribution_results[static_cast<std::size_t>(k - 1)].balance,
                              strayed ? closed_form : expected_before))
            << "year " << k;
    }
    // The lump sum and the level withdrawal as they always were.
    const double gains = std::max(p.final_value - p.total_invested, 0.0);
    ASSERT_TRUE(same_bits(p.gains, gains));
    ASSERT_TRUE(same_bits(p.tax_on_gains, gains * p.tax_rate));
    ASSERT_TRUE(same_bits(p.net_value, p.final_value - gains * p.tax_rate));
    ASSERT_TRUE(same_bits(p.max_annual_distribution, (p.final_value * r) / denominator));
}

// The taxable share keeps its bits where it lay within [0, 1] on an account that ends above nothing;
// elsewhere it is 0 or 1, and every tax figure is that of the clamped share. No share, no tax: never the -0.0
// a negative withdrawal would give. Sets clamped where the share was clamped.
void expect_tax_bits(const projection& p, bool& clamped) {
    const double share_before =
        p.final_value == 0.0 ? 0.0 : (p.final_value - p.total_invested) / p.final_value;
    double share = share_before;
    if (!(p.final_value > 0.0))
        share = 0.0;
    else if (share_before < 0.0)
        share = 0.0;
    else if (share_before > 1.0)
        share = 1.0;
    clamped = !same_bits(share, share_before);
    ASSERT_TRUE(same_bits(p.taxable_fraction, share)) << share_before;
    const double tax_year = share == 0.0 ? 0.0 : (p.max_annual_distribution * share) * p.tax_rate;
    const double n = static_cast<double>(p.distribution_years);
    ASSERT_TRUE(same_bits(p.tax_on_distribution_year, tax_year));
    ASSERT_TRUE(same_bits(p.total_tax_on_distributions, tax_year * n));
    ASSERT_TRUE(same_bits(p.total_net_distributions, (p.max_annual_distribution - tax_year) * n));
    ASSERT_TRUE(same_rows(p.desired_results, desired_before(p, share)));
}

// Typed as the form shows it, thousands grouped with commas, the plan reads back bit for bit. Write one
// amount (the field) with a decimal comma and the form refuses it, naming the field, where it once read
// "12,5" as 125.
void expect_form_round_trip(const projection_inputs& in, form_field field) {
    const form_texts shown = shown_texts(in);
    const auto read = read_texts(shown, in.do_not_derisk);
    ASSERT_TRUE(std::holds_alternative<projection_inputs>(read)) << std::get<std::string>(read);
    ASSERT_TRUE(same_inputs(std::get<projection_inputs>(read), in));
    form_texts decimal_comma = shown;
    std::string& text = decimal_comma[static_cast<std::size_t>(field)];
    text = strip_commas(text);
    std::replace(text.begin(), text.end(), '.', ',');
    const auto refused = read_texts(decimal_comma, in.do_not_derisk);
    ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << text;
    ASSERT_EQ(std::get<std::string>(refused), misplaced_comma_message(field, text));
}

TEST_F(numerical_accuracy_property, ordinary_plans_keep_every_bit) {
    const form_field real_fields[] = {form_field::growth, form_field::annual_contrib,
                                      form_field::starting_principal, form_field::lt_tax,
                                      form_field::desired_distribution};
    int closed_form_plans = 0;
    int clamped_plans = 0;
    for (int i = 0; i < 20'000; ++i) {
        const projection_inputs in = random_plan(rng);
        SCOPED_TRACE(testing::Message() << "plan " << i << ": " << describe(in));
        const projection p = compute_projection(in);
        bool strayed = false;
        bool clamped = false;
        ASSERT_NO_FATAL_FAILURE(expect_accumulation_bits(in, p));
        ASSERT_NO_FATAL_FAILURE(expect_max_schedule_bits(p, strayed));
        ASSERT_NO_FATAL_FAILURE(expect_tax_bits(p, clamped));
        ASSERT_NO_FATAL_FAILURE(expect_form_round_trip(in, real_fields[below(5)]));
        closed_form_plans += strayed ? 1 : 0;
        clamped_plans += clamped ? 1 : 0;
    }
    std::cout << "[          ] " << closed_form_plans << " plans ended on the closed form, " << clamped_plans
              << " had their taxable share clamped\n";
}

} // namespace
} // namespace corvantis
