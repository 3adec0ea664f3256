// The bundled market tables' rows, generated at build time from data/market/*.csv by
// engine/market_tables.cmake. Internal to the engine: everything else reaches them through market_tables().
#pragma once

#include "engine/market_risk.h"

#include <span>

namespace corvantis::market_data {

std::span<const market_year> shiller_years();
std::span<const market_year> damodaran_years();

} // namespace corvantis::market_data
