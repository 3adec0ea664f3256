/*
 * Checks the words and default axes of a grid that varies two inputs of a plan and shows one
 * figure per cell. default_axis proposes a range around the plan's own value, the phrase helpers
 * put a field's label and unit around a value, and words_of_cell joins both values with the cell's
 * figure. A cell may hold a number, a refusal message or nothing yet, and each state has its own
 * wording.
 */
#include "engine/format.h"
#include "engine/headline.h"
#include "figures/grid_texts.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

namespace corvantis {
namespace {

TEST(grid_default_axis, centres_each_kind_of_field_on_the_plans_own_value) {
    projection_inputs plan = samples::typical; // growth 7, end age 60, contributions 6,000, principal 10,000
    // The three amounts are made positive, zero and negative, since the step and the lower end
    // depend on the sign.
    plan.desired_annual_distribution_input = 3'000.0;
    plan.starting_principal = 0.0;
    plan.annual_contrib = -5'000.0;
    struct case_row {
        form_field field;
        double from, to, step;
        // Both ends count: from 5 to 9 by 0.5 is 8 steps and 9 values.
        std::size_t values;
    };
    // A quarter of 3,000 is 750, which gives a step of 500 and a range of 2,000 to 4,000. For an
    // amount of 0 the range starts there and keeps five values by extending upwards.
    const case_row cases[] = {
        {form_field::growth, 5.0, 9.0, 0.5, 9},
        {form_field::end_age, 57.0, 63.0, 1.0, 7},
        {form_field::current_age, 27.0, 33.0, 1.0, 7},
        {form_field::lt_tax, 13.0, 17.0, 0.5, 9},
        // A round step of about a quarter of the amount, two steps either side...
        {form_field::desired_distribution, 2'000.0, 4'000.0, 500.0, 5},
        // ...but none below 0 for an amount that is not, and a negative amount keeps its two steps.
        {form_field::starting_principal, 0.0, 4'000.0, 1'000.0, 5},
        {form_field::annual_contrib, -7'000.0, -3'000.0, 1'000.0, 5},
    };
    for (const case_row& c : cases) {
        const grid_axis axis = default_axis(c.field, plan);
        EXPECT_EQ(axis.field, c.field);
        EXPECT_EQ(axis.from, c.from) << field_label(c.field);
        EXPECT_EQ(axis.to, c.to) << field_label(c.field);
        EXPECT_EQ(axis.step, c.step) << field_label(c.field);
        EXPECT_EQ(axis_value_count(axis), c.values) << field_label(c.field);
    }
}

TEST(grid_default_axis, holds_the_plans_own_value_for_every_field_of_every_sample) {
    for (const samples::named_plan& plan : samples::window_plans)
        for (const field_facts& facts : form_fields) {
            const grid_axis axis = default_axis(facts.field, plan.inputs);
            // Checked first, because the values read below are only meaningful for an axis that is
            // accepted.
            ASSERT_EQ(axis_refusal(axis), std::nullopt) << plan.name << " " << facts.label;
            std::vector<std::string> texts;
            for (std::size_t n = 0; n < axis_value_count(axis); ++n)
                texts.push_back(value_text(facts.field, axis_value(axis, n)));
            // The match is between displayed texts, not doubles, so the axis must write the plan's
            // value just as the form does. An index below the size means that a match was found.
            EXPECT_LT(own_index(texts, input_text(plan.inputs, facts.field)), texts.size())
                << plan.name << " " << facts.label;
        }
}

TEST(grid_words, say_each_field_with_its_unit) {
    const std::pair<form_field, const char*> phrases[] = {
        {form_field::growth, "Assumed Growth 6.5 %"},
        {form_field::end_age, "End Age 6.5"},
        {form_field::lt_tax, "Long Term Capital Gains Tax Rate 6.5 %"},
        {form_field::starting_principal, "Starting Principal $6.5"},
        {form_field::distribution_years, "Desired Distribution Period 6.5 years"},
    };
    // The value text is used as given, only with its unit added. Ages get none, and a period of
    // "1" takes the singular "year".
    for (const auto& [field, phrase] : phrases)
        EXPECT_EQ(field_value_phrase(field, "6.5"), phrase);
    EXPECT_EQ(field_value_phrase(form_field::distribution_years, "1"), "Desired Distribution Period 1 year");
    EXPECT_EQ(axis_box_text(form_field::annual_contrib, 12'000.0), "12,000");
}

TEST(grid_words, name_a_cell_by_its_two_values_and_its_figure) {
    grid_request request;
    request.base = plan_texts_of(samples::typical);
    // Equal ends make an axis of a single value, so the grid has one row and two columns.
    request.rows = grid_axis::of(form_field::growth, 6.5, 6.5, 0.5);
    request.columns = grid_axis::of(form_field::current_age, 59.0, 60.0, 1.0);
    const sensitivity_grid grid(request);
    const grid_cell figure = grid.compute_cell(0, 0);
    // std::get below would throw on a refused cell, so the test stops here if no figure came back.
    ASSERT_TRUE(std::holds_alternative<double>(figure));
    EXPECT_EQ(words_of_cell(grid, 0, 0, &figure).name(),
              "Assumed Growth 6.5 %, Current Age 59: Max Annual Dist " +
                  format_money(std::get<double>(figure)));
    const grid_cell refused = grid.compute_cell(0, 1); // current age 60 is the end age
    ASSERT_TRUE(std::holds_alternative<std::string>(refused));
    EXPECT_EQ(words_of_cell(grid, 0, 1, &refused).name(),
              "Assumed Growth 6.5 %, Current Age 60: Max Annual Dist not available");
    // A null cell stands for one not computed yet, which reads differently from one that was
    // refused.
    EXPECT_EQ(words_of_cell(grid, 0, 1, nullptr).figure, "Max Annual Dist computing");
    // The mark is said after the figure, and only of a cell that has one.
    EXPECT_EQ(words_of_cell(grid, 0, 0, &figure, true).name(),
              words_of_cell(grid, 0, 0, &figure).name() + " \u2713");
    // Asking for the mark has no effect on a refused cell or on one still computing.
    EXPECT_FALSE(words_of_cell(grid, 0, 1, &refused, true).lasts);
    EXPECT_FALSE(words_of_cell(grid, 0, 0, nullptr, true).lasts);
}

} // namespace
} // namespace corvantis
