// What the Sensitivity window and its report say about axes and cells, without widgets: the ranges a field
// starts with, the boxes' texts, and each cell's figure, tooltip and spoken name.
#pragma once

#include "engine/form_fields.h"
#include "engine/plan_figures.h"
#include "engine/sensitivity_grid.h"

#include <cstddef>
#include <string>

namespace corvantis {

// The range a field starts with when it is chosen for an axis, the plan's own value on it: percentages 2
// either side in steps of 0.5, whole numbers 3 either side in steps of 1, dollars 5 values in a round step
// of about a quarter of the plan's amount, none below 0 when the plan's is not.
//   default_axis(form_field::growth, in) == {growth, 5, 9, 0.5}     where in.growth_percent == 7
//   default_axis(form_field::end_age, in) == {end_age, 62, 68, 1}   where in.end_age == 65
//   default_axis(form_field::annual_contrib, in) == {annual_contrib, 6000, 14000, 2000}   for 10,000
grid_axis default_axis(form_field field, const projection_inputs& inputs);

// A field's name on a grid axis: its label, except that Assumed Growth says when it applies, since a plan
// that derisks grows otherwise while it draws.
//   axis_label(form_field::growth) == "Assumed Growth (%) while saving"
//   axis_label(form_field::end_age) == "End Age"
std::string axis_label(form_field field);

// A From, To or Step box's text for a number: as the form shows it once left ("10,000", "0.5").
std::string axis_box_text(form_field field, double value);

// A value of a field as a sentence says it, with its unit: "Assumed Growth 6.5 %", "End Age 63",
// "Starting Principal $50,000", "Desired Distribution Period 25 years". `shown` is the form's text.
std::string field_value_phrase(form_field field, const std::string& shown);

// The mark of a cell whose plan's desired withdrawal lasts all its years, and what a key says of it as each
// medium shows the mark: the window outlines the cell and speaks the mark, paper outlines it, a terminal
// writes it.
inline constexpr const char* lasts_mark = "\u2713";
// The mark as it follows a figure or a name.
inline constexpr const char* lasts_suffix = " \u2713";
enum class lasts_shown { outline_and_mark, outline, mark };
//   lasts_key(lasts_shown::outline_and_mark) == "✓ outlined: the desired distribution lasts all its years."
//   lasts_key(lasts_shown::outline) == "Outlined: the desired distribution lasts all its years."
//   lasts_key(lasts_shown::mark) == "✓: the desired distribution lasts all its years."
std::string lasts_key(lasts_shown shown);

// What is said of one cell: its plan's values on the axes, then the figure or why there is none.
//   "Assumed Growth 6.5 %, End Age 63: Max Annual Dist $41,820.74"
struct cell_words {
    std::string place;  // "Assumed Growth 6.5 %, End Age 63"
    std::string figure; // "Max Annual Dist $41,820.74", "Max Annual Dist not available", or "… computing"
    bool lasts = false; // the cell carries lasts_mark
    // "Assumed Growth 6.5 %, End Age 63: Max Annual Dist $41,820.74 ✓"
    std::string name() const { return place + ": " + figure + (lasts ? lasts_suffix : ""); }
};

// The words of the cell at row, column of grid; `cell` is its result, or null while it is computed, and
// desired_lasts whether its plan's desired withdrawal lasts all its years (never for a refused cell).
cell_words words_of_cell(const sensitivity_grid& grid, std::size_t row, std::size_t column,
                         const grid_cell* cell, bool desired_lasts = false);

// The index of the axis value whose text is the plan's own, or axis count when none is.
std::size_t own_index(const std::vector<std::string>& axis_texts, const std::string& own_text);

// The cell of the grid's own plan, where its axes hold the base plan's values; -1 for an axis that does not.
struct cell_place {
    int row = -1;
    int column = -1;
};
cell_place own_cell(const sensitivity_grid& grid);

} // namespace corvantis
