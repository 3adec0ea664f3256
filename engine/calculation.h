// The Calculate step without widgets: the form read in its order, the projection computed, and a projection
// too large for a double refused with what the user can change.
#pragma once

#include "engine/projection.h"
#include "engine/validation.h"

#include <memory>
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

// read_form, then compute_projection. A projection with a figure that is not finite is refused with the
// message of its cause: the accumulation (msg_too_large), the amounts at End Age, which no distribution
// period can bring in range (msg_end_value_too_large), or the length of the distribution, where a desired
// amount below the yearly growth also names the Desired Annual Distribution.
std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk);

} // namespace corvantis
