// Reading the form in its fixed order. The order decides which message a user sees, so the first failing
// step wins and no later field is read.
#pragma once

#include "engine/projection.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace corvantis {

enum class form_field {
    current_age,
    end_age,
    growth,
    annual_contrib,
    starting_principal,
    lt_tax,
    distribution_years,
    desired_distribution,
};

inline constexpr const char* msg_invalid_numbers = "Please enter valid numeric values for all fields.";
inline constexpr const char* msg_end_age = "End Age must be greater than Current Age.";
inline constexpr const char* msg_end_age_limit = "End Age must be at most 100,000 years after Current Age.";
inline constexpr const char* msg_period = "Desired Distribution Period must be greater than 0.";
inline constexpr const char* msg_period_limit = "Desired Distribution Period must be at most 100,000 years.";
// Figures too large for a double, one message for each thing the user can change to bring them in range.
inline constexpr const char* msg_too_large =
    "The projection is too large to compute. Lower the growth rate or the number of years.";
inline constexpr const char* msg_end_value_too_large =
    "The amounts at End Age are too large to compute. Lower the Starting Principal, the Annual "
    "Contributions or the Long Term Capital Gains Tax Rate (%).";
inline constexpr const char* msg_distribution_too_large =
    "The distribution schedules are too large to compute. Lower the Desired Distribution Period (years).";
inline constexpr const char* msg_growing_balance_too_large =
    "The Desired Annual Distribution is less than the yearly growth, so the balance grows too large to "
    "compute. Lower the Desired Distribution Period (years) or raise the Desired Annual Distribution.";
inline constexpr const char* input_error_title = "Input Error";

inline constexpr std::int64_t max_accumulation_years = 100'000;
inline constexpr std::int64_t max_distribution_years = 100'000;

// The form's label of a field, without its colon: "Assumed Growth (%)".
const char* field_label(form_field field);

// Whether the form reads the field as a whole number (the ages and the distribution period).
bool is_whole_number_field(form_field field);

// The message for a field whose text would be a number but for a comma that cannot be a thousands
// separator, naming the field and saying how to write it, such as
//   Current Age: "4,0" is not a whole number. Write thousands with commas (10,000).
// and for a field of any number "... is not a number. Write decimals with a point (7.5) and thousands with
// commas (10,000).".
std::string misplaced_comma_message(form_field field, std::string_view text);

using field_text_reader = std::function<std::string(form_field)>;
using check_box_reader = std::function<bool()>;

// Either the validated inputs or the exact message of the first failure.
std::variant<projection_inputs, std::string> read_form(const field_text_reader& text_of,
                                                       const check_box_reader& do_not_derisk);

// read_form, then compute_projection. A projection with a figure that is not finite is refused with the
// message of its cause: the accumulation (msg_too_large), the amounts at End Age, which no distribution
// period can bring in range (msg_end_value_too_large), or the length of the distribution, where a desired
// amount below the yearly growth also names the Desired Annual Distribution.
std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk);

// Whether a field's text converts to its kind of number as read_form reads it; ranges are not checked.
bool field_text_converts(form_field field, std::string_view text);

} // namespace corvantis
