// Plans side by side as one CSV file, for the Compare Plans window's export and corvantis-cli --compare
// --format csv alike:
//   figure,label,Plan A,Plan B
//   current_age,Current Age,45,45
//   ...                                   the eight inputs in the form's order, as the form reads them back
//   do_not_derisk,Do Not Derisk,false,true
//   final_value,Final Value,1084870.8330540934,...    the comparable figures, in their order
//   ...
//   final_value_difference,Final Value: difference from Plan A,,-2500.5   each later plan's, the first's
//   empty
//   ...
//   todays_dollars_inflation_percent,Inflation (%),2.5,2.5     (empty cells for nominal figures)
// The label is the row's name as the window shows it.
// The same rules as the schedule exports: RFC 4180 with LF line ends, UTF-8 without a byte order mark,
// numbers in the shortest text that reads back as the same double.
#pragma once

#include "engine/projection.h"

#include <QString>

#include <optional>
#include <span>
#include <string>

namespace corvantis {

struct compared_plan {
    std::string name; // UTF-8, as the user or the file's base name gave it
    // The figures shown: nominal, or all of them in today's dollars. Its inputs are the plan's own.
    headline_figures figures;
};

// The name as a spreadsheet cell: a name that a spreadsheet would run as a formula (it begins with =, +, -,
// @, a tab or a carriage return) gets a leading apostrophe, and a cell holding a comma, a quote or a line end
// is quoted.
//   csv_name_cell("=SUM(A1)") == "'=SUM(A1)"
//   csv_name_cell("Retire, later") == "\"Retire, later\""
std::string csv_name_cell(std::string_view name);

// The file's bytes. inflation_percent is the rate the figures were deflated at, or none for nominal ones.
std::string comparison_csv(std::span<const compared_plan> plans, std::optional<double> inflation_percent);

// Writes comparison_csv to path atomically: "" on success, else the reason.
QString export_comparison(const QString& path, std::span<const compared_plan> plans,
                          std::optional<double> inflation_percent);

} // namespace corvantis
