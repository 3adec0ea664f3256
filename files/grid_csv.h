// A grid of neighbouring plans as one CSV file, for the Sensitivity window's export and corvantis-cli --vary
// --format csv alike. With rows and columns:
//   growth_percent\end_age: max_annual_distribution,57,58,59
//   5,38000.25,39500.5,41100.75               the row's value, then one cell per column
//   5.5,,40100.125,41900                      a cell the form refuses is empty
//   todays_dollars_inflation_percent,2.5,,    (empty for nominal figures), as wide as the header
// With rows alone the header names the figure instead: growth_percent,max_annual_distribution.
// Fields are named by their plan keys, as in a plan file; values are the texts the form was given. The same
// rules as the schedule exports: RFC 4180 with LF line ends, UTF-8 without a byte order mark, numbers in the
// shortest text that reads back as the same double.
#pragma once

#include "engine/sensitivity_grid.h"

#include <QString>

#include <span>
#include <string>

namespace corvantis {

// The file's bytes; cells are the grid's, all of them, in row-major order.
std::string grid_csv(const sensitivity_grid& grid, std::span<const grid_cell> cells);

// The same bytes a part at a time, for a writer that computes the grid a row at a time: the header line (in
// a string with room for the whole file), then each row's line, then the last line.
std::string grid_csv_header(const sensitivity_grid& grid);
void append_grid_csv_row(std::string& out, const sensitivity_grid& grid, std::size_t row,
                         std::span<const cell_outcome> cells);
void append_grid_csv_end(std::string& out, const sensitivity_grid& grid);

// Writes grid_csv to path atomically: "" on success, else the reason.
QString export_grid(const QString& path, const sensitivity_grid& grid, std::span<const grid_cell> cells);

} // namespace corvantis
