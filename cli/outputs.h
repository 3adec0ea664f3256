// The figures of one projection as the text and JSON outputs of corvantis-cli.
#pragma once

#include "engine/projection.h"

#include <string>

namespace corvantis::cli {

// The eight headline figures, one "label value" line each, as the results window shows them.
std::string headline_text(const projection& p);

// One JSON object: "inputs", every computed figure under its own name, both schedules and the target ages.
std::string projection_json(const projection& p);

// The shortest text that reads back as the same double, valid JSON; null when it is not finite. Negative
// zero keeps its sign as -0.0, which readers that take "-0" for the integer 0 would drop.
void append_json_number(std::string& out, double value);

} // namespace corvantis::cli
