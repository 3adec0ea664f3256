/*
 * Checks how the texts of a form become the inputs of a projection or a single refusal message,
 * and how a calculation then yields a projection or a refusal because its figures grow too large.
 * Each test starts from a form of valid texts, replaces a few of them and passes its reader
 * callbacks to read_form or run_calculation. The form logs the reads, so the order in which fields
 * are looked at is checked along with the result. Tables of cases cover the order of refusals, the
 * largest accepted values and the overflows.
 */
#include "engine/calculation.h"
#include "engine/validation.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace corvantis {
namespace {

// The order in which read_form has to take the fields. A field's place here, counted from 1, is
// the fields_read of a case that fails on it: current_age gives 1, lt_tax 6, desired_distribution
// 8. Moving an entry changes the counts of the table.
const std::vector<form_field> field_order = {
    form_field::current_age,
    form_field::end_age,
    form_field::growth,
    form_field::annual_contrib,
    form_field::starting_principal,
    form_field::lt_tax,
    form_field::distribution_years,
    form_field::desired_distribution,
};

// A form that logs every read, so a test can see which fields were looked at and when the check box was.
struct recording_form {
    // Together these make a valid form, so a case that overrides one field fails because of that
    // field alone. The commas and the ".00" also take the accepted ways of writing amounts through
    // the reader.
    std::map<form_field, std::string> texts = {
        {form_field::current_age, "30"},
        {form_field::end_age, "65"},
        {form_field::growth, "7"},
        {form_field::annual_contrib, "6,000"},
        {form_field::starting_principal, "10,000.00"},
        {form_field::lt_tax, "15"},
        {form_field::distribution_years, "25"},
        {form_field::desired_distribution, "50,000"},
    };
    bool ticked = false;
    std::vector<std::string> log;

    // The callback keeps a pointer to this form, so the form must outlive it and stay where it is.
    // at() throws for a field without a text, where operator[] would quietly add an empty one.
    field_text_reader reader() {
        return [this](form_field f) {
            log.push_back("field " + std::to_string(static_cast<int>(f)));
            return texts.at(f);
        };
    }
    // Logs into the same list as the fields, which shows whether the box was read after them.
    // ticked is looked up when the callback runs, not when it is made.
    check_box_reader box() {
        return [this] {
            log.push_back("check box");
            return ticked;
        };
    }
};

// The log expected after count reads. It holds the enum's numeric values, as the form logs them,
// not positions in field_order. count must not exceed the eight fields, as the index is not
// checked.
std::vector<std::string> fields_up_to(std::size_t count) {
    std::vector<std::string> log;
    for (std::size_t i = 0; i < count; ++i)
        log.push_back("field " + std::to_string(static_cast<int>(field_order[i])));
    return log;
}

// overrides replace texts of the valid form. fields_read counts the failing field too, so 1 means
// that only Current Age was looked at.
struct order_case {
    const char* name;
    std::map<form_field, std::string> overrides;
    std::string message;
    std::size_t fields_read;
};

void PrintTo(const order_case& c, std::ostream* os) {
    *os << c.name;
}

class read_form_order_test : public testing::TestWithParam<order_case> {};

// Runs each case twice, through callbacks that read on demand and through readings prepared for
// all the fields, and expects the same message from both.
TEST_P(read_form_order_test, first_failing_step_wins_and_nothing_later_is_read) {
    recording_form form;
    for (const auto& [field, text] : GetParam().overrides)
        form.texts[field] = text;
    const auto result = read_form(form.reader(), form.box());
    // std::get throws if the variant holds the inputs instead, so this has to stop the test first.
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), GetParam().message);
    // Equality of the whole log proves more than the order: no field was read twice, no later one
    // was touched, and the check box was left alone.
    EXPECT_EQ(form.log, fields_up_to(GetParam().fields_read));

    // Every field read beforehand, as a grid reads them: the same steps give the same first message.
    std::array<field_reading, form_field_count> readings;
    // Holds pointers into readings, indexed by the enum's value, so readings must stay alive and
    // in place until read_form returns. The braces start all of them as null.
    field_readings pointers{};
    // Goes on past the bad field, unlike the callbacks. The first message must therefore come from
    // the order in which read_form examines the readings, not from where the reading stopped.
    for (const form_field field : field_order) {
        const auto at = static_cast<std::size_t>(field);
        readings[at] = read_field_reading(field, form.texts.at(field));
        pointers[at] = &readings[at];
    }
    // The state of the check box is passed as a value here. It has no bearing on these cases,
    // which are refused because of a field.
    const auto read_beforehand = read_form(pointers, false);
    ASSERT_TRUE(std::holds_alternative<std::string>(read_beforehand));
    EXPECT_EQ(std::get<std::string>(read_beforehand), GetParam().message);
}

using enum form_field;

// The cases with "beats" in their names have two bad fields, and the one earlier in the order
// decides. End Age "100,031" is 100,001 years after 30, one too many. 9007199254740992 is 2^53,
// from where doubles no longer tell neighbouring whole numbers apart. The message about commas
// appears only if the misplaced comma is all that is wrong: "1,5%" gets the general one. The long
// principal is cut to 39 characters and an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    table, read_form_order_test,
    testing::Values(
        order_case{"current_age_letters", {{current_age, "abc"}, {end_age, "1"}}, msg_invalid_numbers, 1},
        order_case{"current_age_empty", {{current_age, ""}}, msg_invalid_numbers, 1},
        order_case{"current_age_with_point", {{current_age, "30.0"}}, msg_invalid_numbers, 1},
        order_case{"current_age_commas_only", {{current_age, ",,"}}, msg_invalid_numbers, 1},
        order_case{"end_age_with_point", {{end_age, "65."}}, msg_invalid_numbers, 2},
        order_case{"end_age_equal_beats_bad_growth", {{end_age, "30"}, {growth, "abc"}}, msg_end_age, 2},
        order_case{"end_age_below", {{end_age, "29"}}, msg_end_age, 2},
        order_case{"end_age_past_limit_beats_bad_growth",
                   {{end_age, "100,031"}, {growth, "abc"}},
                   "End Age must be at most 100,000 years after Current Age.",
                   2},
        order_case{"growth_letters", {{growth, "seven"}}, msg_invalid_numbers, 3},
        order_case{"contrib_currency", {{annual_contrib, "$12"}}, msg_invalid_numbers, 4},
        order_case{"principal_inner_blank", {{starting_principal, "12 000"}}, msg_invalid_numbers, 5},
        order_case{"tax_percent_sign", {{lt_tax, "15%"}}, msg_invalid_numbers, 6},
        order_case{"bad_growth_beats_zero_period",
                   {{growth, "x"}, {distribution_years, "0"}},
                   msg_invalid_numbers,
                   3},
        order_case{"zero_period_beats_empty_desired",
                   {{distribution_years, "0"}, {desired_distribution, ""}},
                   msg_period,
                   7},
        order_case{"negative_period", {{distribution_years, "-3"}}, msg_period, 7},
        order_case{"fractional_period", {{distribution_years, "2.5"}}, msg_invalid_numbers, 7},
        order_case{"zero_period_with_point", {{distribution_years, "0.0"}}, msg_invalid_numbers, 7},
        order_case{"period_past_limit_beats_bad_desired",
                   {{distribution_years, "100,001"}, {desired_distribution, "x"}},
                   "Desired Distribution Period must be at most 100,000 years.",
                   7},
        order_case{
            "desired_empty", {{distribution_years, "1"}, {desired_distribution, ""}}, msg_invalid_numbers, 8},
        order_case{
            "current_age_beyond_exact_doubles", {{current_age, "9007199254740992"}}, msg_invalid_numbers, 1},
        order_case{"growth_infinite_text", {{growth, "inf"}}, msg_invalid_numbers, 3},
        // A comma that cannot be a thousands separator fails its field's step with a message of its own.
        order_case{"growth_decimal_comma",
                   {{growth, "7,5"}},
                   R"(Assumed Growth (%): "7,5" is not a number. )"
                   "Write decimals with a point (7.5) and thousands with commas (10,000).",
                   3},
        order_case{"current_age_decimal_comma_names_a_whole_number",
                   {{current_age, " 4,0 "}},
                   R"(Current Age: "4,0" is not a whole number. Write thousands with commas (10,000).)",
                   1},
        order_case{
            "end_age_equal_beats_growth_decimal_comma", {{end_age, "30"}, {growth, "7,5"}}, msg_end_age, 2},
        order_case{"growth_decimal_comma_beats_zero_period",
                   {{growth, "5,25"}, {distribution_years, "0"}},
                   R"(Assumed Growth (%): "5,25" is not a number. )"
                   "Write decimals with a point (7.5) and thousands with commas (10,000).",
                   3},
        order_case{"period_short_group",
                   {{distribution_years, "2,5"}},
                   R"(Desired Distribution Period (years): "2,5" is not a whole number. )"
                   "Write thousands with commas (10,000).",
                   7},
        order_case{"desired_point_then_comma",
                   {{desired_distribution, "1.000,50"}},
                   R"(Desired Annual Distribution: "1.000,50" is not a number. )"
                   "Write decimals with a point (7.5) and thousands with commas (10,000).",
                   8},
        order_case{
            "tax_misplaced_comma_with_a_letter_is_no_number", {{lt_tax, "1,5%"}}, msg_invalid_numbers, 6},
        order_case{"age_with_commas_and_point_is_no_whole_number",
                   {{current_age, "1,00.0"}},
                   msg_invalid_numbers,
                   1},
        order_case{"long_text_is_cut_short_in_the_message",
                   {{starting_principal, "12345678901234567890,1234567890123456789012345"}},
                   R"(Starting Principal: "12345678901234567890,123456789012345678…" is not a number. )"
                   "Write decimals with a point (7.5) and thousands with commas (10,000).",
                   5},
        order_case{"growth_beyond_double_range", {{growth, "1e400"}}, msg_invalid_numbers, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(read_form_test, valid_form_reads_every_field_then_the_check_box) {
    // The box is ticked because false is the form's default: an unticked box could not show that
    // its state reaches do_not_derisk.
    recording_form form;
    form.ticked = true;
    const auto result = read_form(form.reader(), form.box());
    ASSERT_TRUE(std::holds_alternative<projection_inputs>(result));
    auto expected_log = fields_up_to(8);
    // The check box comes last and once, after all eight fields have been accepted.
    expected_log.push_back("check box");
    EXPECT_EQ(form.log, expected_log);

    const auto& in = std::get<projection_inputs>(result);
    // The amounts are whole numbers that doubles hold exactly, so plain equality is enough, and
    // "10,000.00" has to read as the same value as 10000.
    EXPECT_EQ(in.current_age, 30);
    EXPECT_EQ(in.end_age, 65);
    EXPECT_EQ(in.growth_percent, 7.0);
    EXPECT_EQ(in.annual_contrib, 6000.0);
    EXPECT_EQ(in.starting_principal, 10000.0);
    EXPECT_EQ(in.lt_cap_gains_tax_percent, 15.0);
    EXPECT_EQ(in.distribution_years, 25);
    EXPECT_EQ(in.desired_annual_distribution_input, 50000.0);
    EXPECT_TRUE(in.do_not_derisk);
}

struct limit_case {
    const char* name;
    std::map<form_field, std::string> overrides;
};

void PrintTo(const limit_case& c, std::ostream* os) {
    *os << c.name;
}

class read_form_limit_test : public testing::TestWithParam<limit_case> {};

// Looks only at reading the form. Nothing is computed from these values, so they may be accepted
// here and still be too large for a projection.
TEST_P(read_form_limit_test, largest_allowed_values_are_accepted) {
    recording_form form;
    for (const auto& [field, text] : GetParam().overrides)
        form.texts[field] = text;
    EXPECT_TRUE(std::holds_alternative<projection_inputs>(read_form(form.reader(), form.box())));
}

// From -50 to 99,950 is exactly 100,000 years, the longest span allowed. The ages reach 2^53 - 1
// in both directions and lie one year apart, the shortest span. Among the reals, 1e-400 is too
// small for a double and is still accepted, while 1e400 in the table above is refused.
INSTANTIATE_TEST_SUITE_P(
    table, read_form_limit_test,
    testing::Values(
        limit_case{"accumulation_years", {{current_age, "-50"}, {end_age, "99,950"}}},
        limit_case{"distribution_years", {{distribution_years, "100000"}}},
        limit_case{"largest_ages", {{current_age, "9007199254740990"}, {end_age, "9,007,199,254,740,991"}}},
        limit_case{"smallest_ages", {{current_age, "-9007199254740991"}, {end_age, "-9007199254740990"}}},
        limit_case{"extreme_reals",
                   {{annual_contrib, "-1.7976931348623157e308"},
                    {lt_tax, "4.9e-324"},
                    {desired_distribution, "1e-400"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// End Age equals Current Age here, which read_form refuses. run_calculation has to hand that
// message on unchanged and compute nothing.
TEST(run_calculation_test, passes_on_the_first_input_error) {
    recording_form form;
    form.texts[end_age] = "30";
    const auto result = run_calculation(form.reader(), form.box());
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), msg_end_age);
}

TEST(run_calculation_test, builds_the_projection_of_the_form) {
    recording_form form;
    const auto result = run_calculation(form.reader(), form.box());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const projection>>(result));
    // The reference is into the projection owned by the shared pointer inside result, so result
    // has to stay in scope while p is used.
    const auto& p = *std::get<std::shared_ptr<const projection>>(result);
    // 65 - 30 gives the 35 years, and the desired schedule has one row for each of the 25 years of
    // the period.
    EXPECT_EQ(p.years, 35);
    EXPECT_EQ(p.desired_results.size(), 25u);
}

TEST(run_calculation_test, largest_period_is_computed) {
    recording_form form;
    // Without growth the account holds 10,000 + 35 * 6,000 = 220,000 at End Age. Withdrawing
    // 50,000 a year soon empties it, so the long period ends in range instead of in one of the
    // refusals for growing balances.
    form.texts[growth] = "0";
    form.texts[distribution_years] = "100,000";
    const auto result = run_calculation(form.reader(), form.box());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const projection>>(result));
    EXPECT_EQ(std::get<std::shared_ptr<const projection>>(result)->max_distribution_results.size(), 100'000u);
}

// The texts of a case are all readable and within the form's limits; message is the refusal that
// comes from computing with them.
struct overflow_case {
    const char* name;
    std::map<form_field, std::string> overrides;
    std::string message;
};

void PrintTo(const overflow_case& c, std::ostream* os) {
    *os << c.name;
}

class run_calculation_overflow_test : public testing::TestWithParam<overflow_case> {};

// The messages differ by what the user can change, so the exact one is compared. A refusal for the
// wrong reason would fail here as well.
TEST_P(run_calculation_overflow_test, refusal_names_what_to_change) {
    recording_form form;
    for (const auto& [field, text] : GetParam().overrides)
        form.texts[field] = text;
    const auto result = run_calculation(form.reader(), form.box());
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), GetParam().message);
}

// A level account: 1,000,000 that neither grows nor is added to before End Age.
const std::map<form_field, std::string> level_million = {
    {growth, "0"}, {annual_contrib, "0"}, {starting_principal, "1,000,000"}};

// Takes base by value, so level_million itself is never altered. Where both maps name a field, the
// text in more wins: a starting_principal of "1e305" replaces the "1,000,000".
std::map<form_field, std::string> with(std::map<form_field, std::string> base,
                                       const std::map<form_field, std::string>& more) {
    for (const auto& [field, text] : more)
        base[field] = text;
    return base;
}

// Growth of 1000 % multiplies by 11 each year, and 11^1000 is about 10^1041, far past the largest
// double of about 1.8e308. Contributions of 1e307 over 70 years come to 7e308. The level
// withdrawals come to 100,000 * 5e303 = 5e308. That total does not depend on the desired amount,
// so with a desired amount of 0 the refusal still concerns the distributions, not the growing
// balance. The principal of 1.75e308 fits by itself, but growth of about 2.7 % carries it out.
INSTANTIATE_TEST_SUITE_P(
    table, run_calculation_overflow_test,
    testing::Values(
        overflow_case{"growth_over_the_years", {{growth, "1000"}, {end_age, "1030"}}, msg_too_large},
        overflow_case{"contributions_over_the_years",
                      {{growth, "0"}, {annual_contrib, "1e307"}, {end_age, "100"}},
                      msg_too_large},
        overflow_case{"desired_below_the_growth",
                      with(level_million, {{desired_distribution, "10,000"}, {distribution_years, "20,000"}}),
                      msg_growing_balance_too_large},
        overflow_case{
            "desired_negative_adds_every_year",
            with(level_million, {{desired_distribution, "-10,000"}, {distribution_years, "20,000"}}),
            msg_growing_balance_too_large},
        // 100,000 level withdrawals of 5e303 add up past the double range.
        overflow_case{"maximum_schedule_totals_over_a_long_period",
                      with(level_million, {{starting_principal, "1e305"},
                                           {desired_distribution, "1e305"},
                                           {distribution_years, "100,000"}}),
                      msg_distribution_too_large},
        overflow_case{"desired_below_the_growth_where_a_larger_amount_cannot_help",
                      with(level_million, {{starting_principal, "1e305"},
                                           {desired_distribution, "0"},
                                           {distribution_years, "100,000"}}),
                      msg_distribution_too_large},
        overflow_case{"end_value_too_large_for_one_year_of_growth",
                      with(level_million, {{starting_principal, "1.75e308"}}), msg_end_value_too_large},
        overflow_case{"tax_on_the_lump_sum", {{lt_tax, "1e308"}}, msg_end_value_too_large}),
    [](const auto& info) { return std::string(info.param.name); });

// The maximum schedule follows its closed form once rounding would carry it away, so a long period of a large
// account stays in range.
TEST(run_calculation_test, long_maximum_schedule_of_a_large_account_is_accepted) {
    recording_form form;
    // The desired amount is far larger than the account, so the desired schedule cannot grow, and
    // the maximum schedule alone decides the outcome. The map returned by with() lives until the
    // loop ends, since the loop binds it directly.
    for (const auto& [field, text] : with(level_million, {{starting_principal, "1e100"},
                                                          {desired_distribution, "1e300"},
                                                          {distribution_years, "14,000"}}))
        form.texts[field] = text;
    const auto result = run_calculation(form.reader(), form.box());
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<const projection>>(result));
    // The maximum distribution is meant to use the account up in its last year, so the final
    // balance is compared with exactly 0.0 and no remainder from rounding is accepted.
    EXPECT_EQ(std::get<std::shared_ptr<const projection>>(result)->max_distribution_results.back().balance,
              0.0);
}

// The same account and withdrawal as the case desired_below_the_growth, over 10,000 years instead
// of 20,000. The balance still grows, so this shows that growth alone is no reason for a refusal:
// only leaving the double range is.
TEST(run_calculation_test, balance_that_grows_within_range_is_accepted) {
    recording_form form;
    for (const auto& [field, text] :
         with(level_million, {{desired_distribution, "10,000"}, {distribution_years, "10,000"}}))
        form.texts[field] = text;
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<const projection>>(
        run_calculation(form.reader(), form.box())));
}

} // namespace
} // namespace corvantis
