// A run of corvantis-cli with --risk: the plan over many markets, written in the format asked for.
#pragma once

#include "cli/options.h"
#include "engine/market_risk.h"
#include "engine/projection.h"

namespace corvantis::cli {

// The settings over the plan the form accepted, or the engine's refusal of them with status 2.
outcome run_risk(const risk_settings& settings, const projection_inputs& plan, output_format format);

} // namespace corvantis::cli
