#include "figures/metrics.h"

#include "engine/format.h"

#include <cstdint>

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

bool max_distribution_exceeds_desired(const headline_figures& f) {
    return f.max_annual_distribution > f.desired_annual_distribution_input;
}

namespace {

std::string exceeds_phrase(const headline_figures& f) {
    return (max_distribution_exceeds_desired(f) ? "exceeds the desired " : "does not exceed the desired ") +
           format_money(f.desired_annual_distribution_input) + " a year.";
}

} // namespace

std::string years_text(std::int64_t count) {
    return format_whole(count) + years_unit(count);
}

const char* years_unit(std::int64_t count) {
    return count == 1 ? " year" : " years";
}

std::string max_colour_meaning(const headline_figures& f) {
    return (max_distribution_exceeds_desired(f) ? "Green: it " : "Red: it ") + exceeds_phrase(f);
}

std::string max_comparison_sentence(const headline_figures& f) {
    return "The maximum annual distribution " + exceeds_phrase(f);
}

bool desired_lasts_whole_period(const headline_figures& f) {
    return f.desired_years_lasted == f.distribution_years && f.desired_final_balance > 0.0;
}

std::string desired_outcome_line(const headline_figures& f) {
    std::string line = "Your desired " + format_money(f.desired_annual_distribution_input) + " a year lasts ";
    const std::int64_t lasted = f.desired_years_lasted;
    const std::int64_t period = f.distribution_years;
    if (desired_lasts_whole_period(f)) {
        line += period == 1 ? "its 1 year" : "all " + years_text(period);
        return line + ", leaving " + format_money(f.desired_final_balance) + ".";
    }
    line += format_whole(lasted) + " of " + years_text(period);
    // No row at all: the account held nothing to draw when drawing began.
    if (lasted == 0)
        return line + ": the account is empty at age " + format_whole(f.end_age) + ".";
    return line + ": the account runs out at age " + format_whole(f.end_age + lasted - 1) + ".";
}

bool shows_estate_note(const projection& p) {
    return p.net_value > estate_threshold;
}

} // namespace corvantis
