// The figures of one projection as the text and JSON outputs of corvantis-cli.
#pragma once

#include "cli/json_writer.h"
#include "engine/projection.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvantis::cli {

// The plan's inputs as one line: {"current_age": 40, ..., "do_not_derisk": false}, under the form's keys.
void append_inputs_object(std::string& out, const projection_inputs& p);

// The eight headline figures, one "label value" line each, as the results window shows them, then the line
// that says whether the desired amount lasts.
std::string headline_text(const projection& p);

// A plan's figures in today's dollars, and the rate they were deflated at.
struct deflated_figures {
    double inflation_percent = 0.0;
    const projection* figures = nullptr;
};

// What a plan's object holds besides its projection: a name first, the figures in today's dollars last.
struct plan_object_parts {
    std::optional<std::string_view> name;
    std::optional<deflated_figures> todays_dollars;
};

// One JSON object: "inputs", every computed figure under its own name, both schedules and the target ages;
// with parts, "name" before them and "todays_dollars" after them: the rate as "inflation_percent", then
// every money figure and both schedules under the same names as above.
std::string projection_json(const projection& p, const plan_object_parts& parts = {});

// The object of projection_json appended to out, its members one level below indent and its closing brace
// at indent, with no line end after it: an element of an array of plans.
void append_projection_object(std::string& out, const projection& p, std::string_view indent,
                              const plan_object_parts& parts);

} // namespace corvantis::cli
