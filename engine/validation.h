// Reading the form in its fixed order. The order decides which message a user sees, so the first failing
// step wins and no later field is read.
#pragma once

#include "engine/projection.h"

#include <functional>
#include <memory>
#include <string>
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
inline constexpr const char* msg_too_large =
    "The projection is too large to compute. Lower the growth rate or the number of years.";
inline constexpr const char* input_error_title = "Input Error";

inline constexpr std::int64_t max_accumulation_years = 100'000;
inline constexpr std::int64_t max_distribution_years = 100'000;

using field_text_reader = std::function<std::string(form_field)>;
using check_box_reader = std::function<bool()>;

// Either the validated inputs or the exact message of the first failure.
std::variant<projection_inputs, std::string> read_form(const field_text_reader& text_of,
                                                       const check_box_reader& do_not_derisk);

// read_form, then compute_projection; a projection with a non-finite figure becomes msg_too_large.
std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk);

} // namespace corvantis
