// The headline-only path against compute_projection. To replay the property's plans:
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='headline_property.*'
#include "engine/calculation.h"
#include "engine/format.h"
#include "engine/headline.h"
#include "engine/validation.h"
#include "random_plans.h"
#include "same_figures.h"
#include "sample_inputs.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace corvantis {
namespace {

// The form's texts of a plan, read back by run_calculation exactly as typed: shortest round-trip digits.
std::variant<std::shared_ptr<const projection>, std::string> run_calculation_of(const projection_inputs& in) {
    // Both lambdas hold the plan by reference, which is enough because they are used only while it
    // is in scope. The derisking choice is passed separately since it is a flag and not a text
    // field.
    const field_text_reader text_of = [&in](form_field field) { return input_text(in, field); };
    return run_calculation(text_of, [&in] { return in.do_not_derisk; });
}

// The figures read off the projection's own schedules, so that the headline path's running values are checked
// against stored rows rather than against the code they share.
void expect_schedule_figures(const projection& p) {
    // The next line reads the first row, so an empty schedule has to stop the helper here.
    ASSERT_FALSE(p.max_distribution_results.empty());
    // The comparison is by bits because == would treat 0.0 and -0.0 as equal and a NaN as
    // different from itself, and the scaled plans below can push figures out of the finite range.
    EXPECT_TRUE(same_bits(p.after_dist_balance, p.max_distribution_results.front().balance));
    // The schedule has one row for each year that the desired withdrawal lasted, so its length is
    // the figure. With no rows there is no last balance, and zero is expected instead.
    EXPECT_EQ(p.desired_years_lasted, static_cast<std::int64_t>(p.desired_results.size()));
    EXPECT_TRUE(same_bits(p.desired_final_balance,
                          p.desired_results.empty() ? 0.0 : p.desired_results.back().balance_after));
}

// Both paths agree: the same figures bit for bit where every figure is finite, else the same refusal.
void expect_headline_agrees(const projection_inputs& in) {
    // compute_projection and compute_headline are compared first, without any refusal, so figures
    // that are not finite are compared as well. The two entry points that can refuse follow.
    const projection p = compute_projection(in);
    expect_schedule_figures(p);
    const headline_figures h = compute_headline(in);
    EXPECT_EQ(first_difference(h, p), "");

    const auto full = run_calculation_of(in);
    const auto headline = calculate_headline(in);
    // Both must hold the same alternative before either is read, since std::get on the wrong one
    // throws.
    ASSERT_EQ(std::holds_alternative<std::string>(full), std::holds_alternative<std::string>(headline));
    // A plan must be refused exactly when at least one of its figures is not finite: refusing a
    // finite plan fails here just as accepting an infinite one does.
    EXPECT_EQ(std::holds_alternative<std::string>(full), !all_figures_finite(p));
    if (const auto* message = std::get_if<std::string>(&full)) {
        EXPECT_EQ(std::get<std::string>(headline), *message);
    } else {
        EXPECT_EQ(first_difference(std::get<headline_figures>(headline), p), "");
        EXPECT_EQ(first_difference(*std::get<std::shared_ptr<const projection>>(full), p), "");
    }
}

class headline_property : public seeded_test {};

// Each random plan is checked twice, as drawn and with its amounts scaled up, so the run covers
// ordinary results as well as refusals.
TEST_F(headline_property, every_figure_and_refusal_matches_compute_projection) {
    std::map<std::string, int> refusals;
    for (int i = 0; i < 20'000; ++i) {
        const projection_inputs in = random_plan(rng);
        SCOPED_TRACE(testing::Message() << "plan " << i << ": " << describe(in));
        // An ASSERT inside the helper returns only from the helper. This wrapper ends the test as
        // well, with the trace above naming the plan.
        ASSERT_NO_FATAL_FAILURE(expect_headline_agrees(in));
        // The same plan with its amounts scaled by 10^280 to 10^300, still amounts the form reads, straddles
        // the edge of the double range in every figure.
        projection_inputs scaled = in;
        // One factor multiplies all three amounts, which keeps their proportions: a plan that runs
        // dry still tends to do so, only with figures near the limit of about 1.8e308.
        const double factor = std::pow(10.0, static_cast<double>(280 + below(21)));
        scaled.annual_contrib *= factor;
        scaled.starting_principal *= factor;
        scaled.desired_annual_distribution_input *= factor;
        SCOPED_TRACE(testing::Message() << "scaled by " << factor);
        ASSERT_NO_FATAL_FAILURE(expect_headline_agrees(scaled));
        // The tally is only printed, not asserted. It shows which refusal messages the random
        // plans actually reached.
        if (const auto headline = calculate_headline(scaled); std::holds_alternative<std::string>(headline))
            ++refusals[std::get<std::string>(headline)];
        // EXPECT failures do not stop the loop, so this ends it after the first failing plan
        // instead of repeating the failure thousands of times.
        if (HasFailure())
            return;
    }
    for (const auto& [message, count] : refusals)
        std::cout << "[          ] " << count << " scaled plans refused: " << message << '\n';
}

TEST(headline_test, sample_plans_match_the_largest_included) {
    for (const auto& plan : samples::window_plans) {
        SCOPED_TRACE(plan.name);
        expect_headline_agrees(plan.inputs);
    }
}

// Covers the case that the schedule helper above treats specially, with its expected values
// written out and not derived from a projection.
TEST(headline_test, empty_desired_schedule_lasts_no_year_and_ends_at_zero) {
    const headline_figures h = compute_headline(samples::empty_desired);
    EXPECT_EQ(h.desired_years_lasted, 0);
    EXPECT_TRUE(same_bits(h.desired_final_balance, 0.0));
}

// The period of 100,000 years must be carried through without being cut short, and the balances
// are compared exactly, so no rounding drift is allowed over that many years.
TEST(headline_test, largest_plan_keeps_both_schedules_whole) {
    const headline_figures h = compute_headline(samples::largest);
    EXPECT_EQ(h.desired_years_lasted, 100'000);
    EXPECT_EQ(h.desired_final_balance, 220'000.0);
    EXPECT_EQ(h.after_dist_balance, 220'000.0);
}

// A plan beside the message it must be refused with. The test checks the headline path against
// that text and then against the full calculation, so both have to give the same words.
struct refusal_case {
    const char* name;
    projection_inputs in;
    const char* message; // nullptr: accepted
};

void PrintTo(const refusal_case& c, std::ostream* os) {
    *os << c.name;
}

class headline_refusal_test : public testing::TestWithParam<refusal_case> {};

TEST_P(headline_refusal_test, refuses_as_the_calculation_does) {
    const refusal_case& c = GetParam();
    const auto headline = calculate_headline(c.in);
    if (c.message) {
        ASSERT_TRUE(std::holds_alternative<std::string>(headline));
        EXPECT_EQ(std::get<std::string>(headline), c.message);
    } else {
        EXPECT_TRUE(std::holds_alternative<headline_figures>(headline));
    }
    expect_headline_agrees(c.in);
}

// Takes the plan by value, so the shared sample stays unchanged. A growth of 1000 percent
// multiplies by 11 each year, which takes even one dollar past the double range in about 296
// years; the row that uses it runs to age 1030.
constexpr projection_inputs with_growth(projection_inputs in, double growth, std::int64_t end_age) {
    in.growth_percent = growth;
    in.end_age = end_age;
    return in;
}

// A level account: 1,000,000 that neither grows nor is added to, drawn `desired` a year for `years` years.
constexpr projection_inputs level(double principal, double desired, std::int64_t years) {
    // Fields not set here keep the sample's values, so the account can still grow while it is
    // drawn on. The rows that expect a growing balance to overflow depend on that: adding 10,000 a
    // year for 20,000 years would reach only about 200 million by itself.
    projection_inputs in = samples::saving_from_30;
    in.growth_percent = 0.0;
    in.annual_contrib = 0.0;
    in.starting_principal = principal;
    in.desired_annual_distribution_input = desired;
    in.distribution_years = years;
    return in;
}

constexpr projection_inputs with_tax(projection_inputs in, double tax) {
    in.lt_cap_gains_tax_percent = tax;
    return in;
}

// With no growth, contributions of 1e307 a year pass the largest double, about 1.8e308, after 18
// of them, so the sum alone causes the refusal.
constexpr projection_inputs contributing(projection_inputs in, double contrib) {
    in.annual_contrib = contrib;
    return in;
}

// One plan for each message, and plans at the edge that stay in range.
INSTANTIATE_TEST_SUITE_P(
    table, headline_refusal_test,
    testing::Values(
        refusal_case{"growth_over_the_years", with_growth(samples::saving_from_30, 1000.0, 1030),
                     msg_too_large},
        refusal_case{"contributions_over_the_years",
                     contributing(with_growth(samples::saving_from_30, 0.0, 100), 1e307), msg_too_large},
        refusal_case{"end_value_too_large_for_one_year_of_growth", level(1.75e308, 50'000.0, 25),
                     msg_end_value_too_large},
        refusal_case{"tax_on_the_lump_sum", with_tax(samples::saving_from_30, 1e308),
                     msg_end_value_too_large},
        refusal_case{"desired_below_the_growth", level(1e6, 10'000.0, 20'000), msg_growing_balance_too_large},
        refusal_case{"desired_negative_adds_every_year", level(1e6, -10'000.0, 20'000),
                     msg_growing_balance_too_large},
        refusal_case{"maximum_schedule_totals_over_a_long_period", level(1e305, 1e305, 100'000),
                     msg_distribution_too_large},
        refusal_case{"desired_below_the_growth_where_a_larger_amount_cannot_help", level(1e305, 0.0, 100'000),
                     msg_distribution_too_large},
        refusal_case{"long_maximum_schedule_of_a_large_account", level(1e100, 1e300, 14'000), nullptr},
        refusal_case{"balance_that_grows_within_range", level(1e6, 10'000.0, 10'000), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvantis
