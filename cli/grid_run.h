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

// The threads that compute a grid of this work the soonest in a program that has just started, on `cores`
// cores and at most `jobs`: a thread started costs about as much as 80 typical cells, so the count grows
// with the square root of the work, and it never passes the cores or the accepted cells.
//   grid_workers({.accepted_cells = 21, .drawing_years = 21 * 25.0}, 15, std::nullopt) == 1
//   grid_workers({.accepted_cells = 10'201, .drawing_years = 10'201 * 25.0}, 2, std::nullopt) == 2
unsigned grid_workers(const grid_work& work, unsigned cores, std::optional<unsigned> jobs);

// The cores this process may run on (its affinity mask), at least 1.
unsigned usable_cores();

} // namespace corvantis::cli
