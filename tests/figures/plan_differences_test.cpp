// The title of a results window opened for a neighbour of the form's plan names what differs, and only that.
#include "figures/plan_differences.h"

#include "sample_inputs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace corvantis {
namespace {

// Works on a copy of the typical sample, so a change made for one case cannot reach another. The
// lambdas passed below join two assignments with a comma to stay a single statement.
projection_inputs changed(const std::function<void(projection_inputs&)>& change) {
    projection_inputs in = samples::typical;
    change(in);
    return in;
}

TEST(plan_differences_text, names_each_differing_field_with_its_value) {
    // These two fields stand in the opposite order to the form's, where End Age comes before
    // Assumed Growth. That is what lets the cases tell the caller's order from the form's.
    const std::vector<form_field> grid_axes{form_field::growth, form_field::end_age};
    const struct {
        const char* name;
        projection_inputs shown;
        std::vector<form_field> first;
        const char* text;
    } cases[] = {
        {"same plan", samples::typical, {}, ""},
        {"same plan, axes given", samples::typical, grid_axes, ""},
        {"grid axes lead in their order", changed([](auto& in) { in.growth_percent = 6.5, in.end_age = 67; }),
         grid_axes, "Assumed Growth 6.5 %, End Age 67"},
        {"otherwise the form's order",
         changed([](auto& in) { in.growth_percent = 6.5, in.end_age = 67; }),
         {},
         "End Age 67, Assumed Growth 6.5 %"},
        {"an axis that matches the form is not named", changed([](auto& in) { in.end_age = 67; }), grid_axes,
         "End Age 67"},
        {"money as the form shows it once left",
         changed([](auto& in) { in.annual_contrib = 12'000.0; }),
         {},
         "Annual Contributions $12,000"},
        {"money keeps its cents",
         changed([](auto& in) { in.desired_annual_distribution_input = 1'234'567.5; }),
         {},
         "Desired Annual Distribution $1,234,567.5"},
        {"every unit suffix dropped",
         changed([](auto& in) { in.lt_cap_gains_tax_percent = 20.0, in.distribution_years = 25; }),
         {},
         "Long Term Capital Gains Tax Rate 20 %, Desired Distribution Period 25 years"},
        {"a negative rate",
         changed([](auto& in) { in.growth_percent = -1.25; }),
         {},
         "Assumed Growth -1.25 %"},
        {"ticked box the form's plan lacks",
         changed([](auto& in) { in.do_not_derisk = true; }),
         {},
         "Do Not Derisk"},
        {"box after the fields",
         changed([](auto& in) { in.do_not_derisk = true, in.current_age = 31; }),
         {},
         "Current Age 31, Do Not Derisk"},
    };
    // The first plan is the form's and the second the one shown; the text gives the shown plan's
    // values. Fields in the third argument lead when they differ, and the remaining differences
    // follow in the form's order. Swapping the first two arguments would name the form's own
    // values instead.
    for (const auto& c : cases)
        EXPECT_EQ(plan_differences_text(samples::typical, c.shown, c.first), c.text) << c.name;
}

// The box is a yes or no, so the text names the state of the shown plan. Ticked there but not on
// the form reads "Do Not Derisk"; this is the reverse direction.
TEST(plan_differences_text, says_derisked_when_the_forms_plan_is_not) {
    projection_inputs form = samples::typical;
    form.do_not_derisk = true;
    EXPECT_EQ(plan_differences_text(form, samples::typical), "Derisked");
}

TEST(plan_differences_text, a_value_the_form_writes_alike_is_no_difference) {
    projection_inputs form = samples::typical;
    form.growth_percent = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself, so comparing the numbers would report a difference between a plan
    // and its own copy. Comparing the written values does not.
    EXPECT_EQ(plan_differences_text(form, form), "");
    // The other side of the same rule: a tiny change counts as soon as its written form differs,
    // so the value must not be shortened to 7 before the comparison.
    EXPECT_EQ(
        plan_differences_text(samples::typical, changed([](auto& in) { in.growth_percent = 7.0000001; })),
        "Assumed Growth 7.0000001 %");
}

TEST(title_with_differences, adds_them_after_an_em_dash_or_nothing) {
    EXPECT_EQ(
        title_with_differences("Brenmoor Financial Group Calculator (2)", "Assumed Growth 6.5 %, End Age 67"),
        "Brenmoor Financial Group Calculator (2) \u2014 Assumed Growth 6.5 %, End Age 67");
    // With no differences the title comes back unchanged, without a dangling dash.
    EXPECT_EQ(title_with_differences("Brenmoor Financial Group Calculator", ""),
              "Brenmoor Financial Group Calculator");
}

} // namespace
} // namespace corvantis
