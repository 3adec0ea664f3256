// A market-risk run as corvantis-cli writes it: the headline lines or one JSON object (the CSV is the
// window's export, files/risk_csv.h).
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

} // namespace corvantis::cli
