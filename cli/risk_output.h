// A market-risk run as corvantis-cli writes it: the headline lines, one JSON object, or a CSV row an age.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"

#include <string>

namespace corvantis::cli {

// The success and safe-withdrawal lines as the window words them; the median, 5th and 95th percentile
// balances at End Age and at the last age; for history, the five worst start years.
std::string risk_text(const risk_result& result, const projection_inputs& plan);

// One object: "method", "market" (the table's key, name and edition and the years used; null for lognormal),
// "inputs", "settings" (every setting under its option's name, null where the method does not use it), the
// counts, the safe withdrawal, "ages", both sets of percentiles, "failure_ages" and, for history, "cycles".
std::string risk_json(const risk_result& result, const projection_inputs& plan);

// A header row, then a row an age: the age, the five percentiles, the five in today's dollars.
std::string risk_csv(const risk_result& result);

} // namespace corvantis::cli
