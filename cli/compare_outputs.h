// Plans side by side as corvantis-cli --compare prints them: a table, or one JSON object of every plan and
// its differences from the first. The CSV is files/comparison_csv.h's, as the window exports it.
#pragma once

#include "engine/projection.h"
#include "files/comparison_csv.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace corvantis::cli {

// One plan of --compare: its name, its figures and, with --inflation, the same in today's dollars.
struct compared_projection {
    std::string name;
    std::shared_ptr<const projection> nominal;
    std::optional<projection> todays_dollars;
};

// The line before deflated figures in text: "Money figures in today's dollars at 2.5 % inflation.".
std::string todays_dollars_heading(double inflation_percent);

// The figures shown: the deflated ones where there are, else the nominal ones.
std::vector<compared_plan> shown_figures(std::span<const compared_projection> plans);

// A row per figure and a column per plan, padded to line up; from the second plan on, each figure is
// followed by its difference from the first in brackets: "$45,000.00 (+$3,179.26, +7.6 %, better)".
std::string comparison_text(std::span<const compared_plan> plans);

// {"plans": [...], "differences": [...]}: each plan's object as a single plan's JSON with its "name" first
// (and "todays_dollars" last, with inflation_percent); for each plan after the first, its name and the
// difference of every comparable figure from the first plan's, and with inflation the same of the deflated
// figures under "todays_dollars".
std::string comparison_json(std::span<const compared_projection> plans,
                            std::optional<double> inflation_percent);

} // namespace corvantis::cli
