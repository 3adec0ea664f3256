// A grid cell's figure as text, for every view of a grid of neighbouring plans: the Sensitivity window's
// cells, its report and corvantis-cli's table.
#pragma once

#include "engine/plan_figures.h"
#include "engine/sensitivity_grid.h"

#include <string>

namespace corvantis {

// What a cell the form refuses shows in place of a figure.
inline constexpr const char* refused_cell_text = "\u2014";

// A figure as the results window writes it: money in dollars and cents, a count of years with its unit.
//   grid_figure_text(plan_figure::max_annual_distribution, 41820.7412) == "$41,820.74"
//   grid_figure_text(plan_figure::desired_years_lasted, 1.0) == "1 year"
std::string grid_figure_text(plan_figure figure, double value);

// The cell's figure text, or refused_cell_text.
std::string grid_cell_text(plan_figure figure, const grid_cell& cell);

// grid_cell_text added to the end of out, without a string of its own: for tables of many cells.
void append_grid_cell_text(std::string& out, plan_figure figure, const grid_cell& cell);

} // namespace corvantis
