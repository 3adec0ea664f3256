/*
 * Checks the risk settings against the plan, runs the plan over the markets and hands the result
 * to the writer for the chosen format.
 */
#include "cli/risk_run.h"

#include "cli/risk_output.h"
#include "files/risk_csv.h"

namespace corvantis::cli {

outcome run_risk(const risk_settings& settings, const projection_inputs& plan, output_format format) {
    if (const std::optional<std::string> refused = risk_refusal(plan, settings))
        return {exit_usage, {}, error_line(QString::fromStdString(*refused))};
    // Nothing cancels a command-line run, so there is always a result.
    const risk_result result = *run_market_risk(plan, settings);
    switch (format) {
    case output_format::text:
        return {exit_success, risk_text(result, plan), {}};
    case output_format::json:
        return {exit_success, risk_json(result, plan), {}};
    // CSV leaves the switch for the return below it, which also gives the function a value on
    // every path.
    case output_format::csv:
        break;
    }
    return {exit_success, risk_percentiles_csv(result), {}};
}

} // namespace corvantis::cli
