// Reading the form in its fixed order. The order decides which message a user sees, so the first failing
// step wins and no later field is read.
#pragma once

#include "engine/form_fields.h"
#include "engine/projection.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace corvantis {

inline constexpr const char* msg_invalid_numbers = "Please enter valid numeric values for all fields.";
inline constexpr const char* msg_end_age = "End Age must be greater than Current Age.";
inline constexpr const char* msg_period = "Desired Distribution Period must be greater than 0.";
inline constexpr const char* input_error_title = "Input Error";

inline constexpr std::int64_t max_accumulation_years = 100'000;
inline constexpr std::int64_t max_distribution_years = 100'000;

// "End Age must be at most 100,000 years after Current Age."
std::string msg_end_age_limit();
// "Desired Distribution Period must be at most 100,000 years."
std::string msg_period_limit();

// A growth rate while drawing as sentences write it, without its unit: "5", or "7.5" with Do Not Derisk.
std::string drawing_growth_text(bool do_not_derisk);

// The check box's label, from the rate it keeps: "Do Not Derisk (Use 7.5% growth)".
std::string do_not_derisk_label();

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

// A field's text read as its kind of number (std::int64_t for a whole-number field, else double), or the
// message that refuses it, as read_form would give it for that field.
//   read_field_reading(form_field::end_age, "65") == field_reading{std::int64_t{65}}
//   read_field_reading(form_field::growth, "x") == field_reading{std::string(msg_invalid_numbers)}
using field_reading = std::variant<std::int64_t, double, std::string>;
field_reading read_field_reading(form_field field, std::string_view text);

// read_form for fields read beforehand: the same steps in the same order, so the same inputs or the same
// first message. Lets many plans that share most of their texts read each text once.
using field_readings = std::array<const field_reading*, form_field_count>;
std::variant<projection_inputs, std::string> read_form(const field_readings& readings, bool do_not_derisk);

// Whether a field's text converts to its kind of number as read_form reads it; ranges are not checked.
bool field_text_converts(form_field field, std::string_view text);

} // namespace corvantis
