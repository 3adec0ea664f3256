// The headline figures of a results window as texts, and the two decisions made on them once.
#pragma once

#include "engine/projection.h"
#include "figures/estate.h"

#include <array>
#include <string>

namespace corvantis {

// The eight headline figures, in the grid's reading order.
enum class metric {
    total_years,
    final_value,
    total_invested,
    total_gains,
    tax_on_gains,
    net_value,
    max_annual_dist,
    after_dist_balance,
};

struct metric_cell {
    metric kind;
    std::string label;
    std::string value;
    const char* name; // objectName of the value widget
};

// Rows 1 to 4 of the grid, each left pair then right pair.
std::array<metric_cell, 8> metric_cells(const projection& p);

// "Tax on Gains (15.0%):".
std::string tax_on_gains_label(double tax_percent);

// Equality counts as falling short.
bool max_distribution_exceeds_desired(const projection& p);

bool shows_estate_note(const projection& p);

} // namespace corvantis
