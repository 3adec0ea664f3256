// The Calculate step without widgets: the form read in its order, the projection computed, and a projection
// too large for a double refused with what the user can change.
#pragma once

#include "engine/headline.h"
#include "engine/projection.h"
#include "engine/validation.h"

#include <memory>
#include <string>
#include <variant>

namespace corvantis {

// read_form, then compute_projection. A projection with a figure that is not finite is refused with the
// message of its cause: the accumulation (msg_too_large), the amounts at End Age, which no distribution
// period can bring in range (msg_end_value_too_large), or the length of the distribution, where a desired
// amount below the yearly growth also names the Desired Annual Distribution.
std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk);

} // namespace corvantis
