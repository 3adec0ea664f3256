#include "figures/metrics.h"

#include "engine/format.h"

namespace corvantis {

std::string tax_on_gains_label(double tax_percent) {
    return "Tax on Gains (" + format_real(tax_percent) + "%):";
}

std::array<metric_cell, 8> metric_cells(const projection& p) {
    return {{
        {metric::total_years, "Total Investment Years:", format_whole(p.years), "total_years_val"},
        {metric::final_value, "Final Account Value (Pre-Tax):", format_money(p.final_value),
         "final_value_val"},
        {metric::total_invested, "Total Invested Amount:", format_money(p.total_invested),
         "total_invested_val"},
        {metric::total_gains, "Total Gains:", format_money(p.gains), "total_gains_val"},
        {metric::tax_on_gains, tax_on_gains_label(p.lt_cap_gains_tax_percent), format_money(p.tax_on_gains),
         "tax_on_gains_val"},
        {metric::net_value, "Net Lump Sum Distribution (After-Tax):", format_money(p.net_value),
         "net_value_val"},
        {metric::max_annual_dist, "Max Annual Dist:", format_money(p.max_annual_distribution),
         "max_annual_dist_val"},
        {metric::after_dist_balance, "After Dist. (cont. investing) Balance:",
         format_money(p.max_distribution_results.front().balance), "after_dist_balance_val"},
    }};
}

bool max_distribution_exceeds_desired(const projection& p) {
    return p.max_annual_distribution > p.desired_annual_distribution_input;
}

bool shows_estate_note(const projection& p) {
    return p.net_value > estate_threshold;
}

} // namespace corvantis
