// A plan's figures from its field texts, as Calculate computes them, and in today's dollars: shared by a
// single plan and by each plan of --compare.
#pragma once

#include "engine/calculation.h"
#include "engine/form_fields.h"
#include "engine/projection.h"
#include "engine/todays_dollars.h"

#include <QString>

#include <array>
#include <string>
#include <variant>

namespace corvantis::cli {

// run_calculation of the texts, indexed by form_field. last_read is the last field the form's order read,
// which is the one refused when its text does not convert.
std::variant<std::shared_ptr<const projection>, std::string>
calculate_texts(const std::array<QString, form_field_count>& texts, bool do_not_derisk,
                form_field& last_read);

// The projection in today's dollars, or msg_todays_dollars_too_large when a deflated figure leaves the
// range of a double.
std::variant<projection, std::string> deflate(const projection& p, const todays_dollars& rule);

} // namespace corvantis::cli
