// Every single-number figure of a plan without either schedule: for views that show many plans' figures at
// once (a grid of neighbouring plans, plans side by side), where storing each plan's schedules would cost
// most of the time and all of the memory.
#pragma once

#include "engine/projection.h"

#include <string>
#include <variant>

namespace corvantis {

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

// The headline figures of compute_projection(inputs), bit for bit, without storing either schedule. Expects
// validated inputs, as compute_projection does.
//   compute_headline(samples::typical).desired_years_lasted == 30
//   compute_headline(in).max_annual_distribution == compute_projection(in).max_annual_distribution
headline_figures compute_headline(const projection_inputs& inputs);

// The figures of compute_headline, or the message with which run_calculation refuses the same inputs when a
// figure of the projection is not finite.
//   std::get<std::string>(calculate_headline(in_growing_1000_percent_for_30_years)) == msg_too_large
std::variant<headline_figures, std::string> calculate_headline(const projection_inputs& inputs);

// What the user has to change for inputs whose projection has a figure that is not finite; `figures` are the
// headline figures of those inputs (a projection's will do). One of msg_too_large, msg_end_value_too_large,
// msg_growing_balance_too_large and msg_distribution_too_large.
//   too_large_message(in, compute_headline(in)) == msg_end_value_too_large  // 1.75e308 saved, no growth
const char* too_large_message(const projection_inputs& inputs, const headline_figures& figures);

} // namespace corvantis
