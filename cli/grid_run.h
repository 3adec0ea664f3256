// A run of corvantis-cli with --vary: every plan of the grid computed, written in the format asked for.
#pragma once

#include "cli/grid_options.h"
#include "cli/options.h"
#include "engine/sensitivity_grid.h"

#include <optional>

namespace corvantis::cli {

// The grid over the base plan's texts, in today's dollars when a rate is given. A grid in which the form
// refuses every plan is refused with the first plan's message, as a run of that plan would be.
outcome run_grid(const grid_choice& choice, const plan_texts& base, output_format format,
                 std::optional<double> inflation_percent);

} // namespace corvantis::cli
