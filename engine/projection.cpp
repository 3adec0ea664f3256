#include "engine/projection.h"

#include "engine/plan_figures.h"
#include "engine/projection_steps.h"

#include <algorithm>
#include <cmath>

namespace corvantis {

namespace {

// Correctly rounded at compile time: the same doubles as the literals 0.05 and 0.075.
constexpr double derisked_rate = derisked_growth_percent / 100.0;
constexpr double not_derisked_rate = not_derisked_growth_percent / 100.0;

// Below this size 1 + g keeps too few of g's digits, so the growth factors come from log1p instead.
constexpr double tiny_growth = 1e-6;

bool finite(double v) {
    return std::isfinite(v);
}

// An amount that is exactly zero stays zero beside a factor that overflowed, where 0 * inf would be NaN.
double scaled(double amount, double factor) {
    return amount == 0.0 && !finite(factor) ? amount : amount * factor;
}

} // namespace

double accumulated_value(double starting_principal, double annual_contrib, double growth_rate,
                         std::int64_t n) {
    const double years = static_cast<double>(n);
    double factor = 0.0;
    double annuity_factor = 0.0;
    if (growth_rate != 0.0 && std::fabs(growth_rate) < tiny_growth) {
        const double log_factor = years * std::log1p(growth_rate);
        factor = std::exp(log_factor);
        annuity_factor = std::expm1(log_factor) / growth_rate;
    } else {
        factor = std::pow(1.0 + growth_rate, years);
        annuity_factor = growth_rate != 0.0 ? (factor - 1.0) / growth_rate : years;
    }
    return scaled(starting_principal, factor) + scaled(annual_contrib, annuity_factor);
}

double invested_amount(double starting_principal, double annual_contrib, std::int64_t n) {
    return starting_principal + annual_contrib * static_cast<double>(n);
}

namespace projection_steps {

double set_figures_before_schedules(headline_figures& f) {
    f.years = f.end_age - f.current_age;
    f.growth_rate = f.growth_percent / 100.0;
    f.tax_rate = f.lt_cap_gains_tax_percent / 100.0;
    f.distribution_growth_rate = f.do_not_derisk ? not_derisked_rate : derisked_rate;

    f.final_value = accumulated_value(f.starting_principal, f.annual_contrib, f.growth_rate, f.years);
    f.total_invested = invested_amount(f.starting_principal, f.annual_contrib, f.years);

    f.gains = clamped_gains(f.final_value, f.total_invested);
    f.tax_on_gains = f.gains * f.tax_rate;
    f.net_value = f.final_value - f.tax_on_gains;

    const double r = f.distribution_growth_rate;
    const double periods = static_cast<double>(f.distribution_years);
    const double discount = std::pow(1.0 + r, -periods);
    f.max_annual_distribution = (f.final_value * r) / (1.0 - discount);
    // Only a gain is taxed, and never more than the whole withdrawal: an account that ends below what was
    // paid in, or at nothing or less, has no taxable share, and one built partly from negative payments
    // is taxed as all gain. A NaN passes through and is refused with the other figures.
    f.taxable_fraction = f.final_value > 0.0 || std::isnan(f.final_value)
                             ? std::clamp((f.final_value - f.total_invested) / f.final_value, 0.0, 1.0)
                             : 0.0;
    f.tax_on_distribution_year = tax_on(f.max_annual_distribution, f.taxable_fraction, f.tax_rate);

    f.total_tax_on_distributions = f.tax_on_distribution_year * periods;
    f.total_net_distributions = (f.max_annual_distribution - f.tax_on_distribution_year) * periods;
    return discount;
}

} // namespace projection_steps

projection compute_projection(const projection_inputs& inputs) {
    projection p;
    static_cast<projection_inputs&>(p) = inputs;
    const double discount = projection_steps::set_figures_before_schedules(p);
    const auto n = static_cast<std::size_t>(inputs.distribution_years);

    // Filled by index through a plain pointer: a push_back's growth path, or a store that might alias one of
    // the projection's figures, would keep the running balance in memory, not in a register.
    p.max_distribution_results.resize(n);
    max_distribution_entry* max_rows = p.max_distribution_results.data();
    projection_steps::walk_max_schedule(p, discount, [max_rows](std::int64_t year, double balance) {
        max_rows[year - 1] = {year, balance};
    });
    p.after_dist_balance = p.max_distribution_results.front().balance;

    // Growing row by row would copy the schedule again and again and touch twice its memory.
    p.desired_results.reserve(n);
    projection_steps::walk_desired_schedule(
        p, [&p](const desired_row& row) { p.desired_results.push_back(row); });
    // A schedule that runs dry early keeps only what it holds.
    if (p.desired_results.size() < p.desired_results.capacity() / 2)
        p.desired_results.shrink_to_fit();
    p.desired_years_lasted = static_cast<std::int64_t>(p.desired_results.size());
    p.desired_final_balance = p.desired_results.empty() ? 0.0 : p.desired_results.back().balance_after;
    return p;
}

bool headline_finite(const headline_figures& f) {
    if (!finite(f.taxable_fraction))
        return false;
    for (const figure_facts& facts : plan_figures)
        if (facts.amount && !finite(f.*facts.amount))
            return false;
    return true;
}

bool all_figures_finite(const projection& p) {
    if (!headline_finite(p))
        return false;
    for (const auto& entry : p.max_distribution_results)
        if (!finite(entry.balance))
            return false;
    double net_total = 0.0;
    for (const auto& row : p.desired_results) {
        net_total += row.net_distribution;
        if (!projection_steps::desired_row_finite(row, net_total))
            return false;
    }
    return true;
}

std::vector<double> cumulative_net_distributions(const projection& p) {
    std::vector<double> sums;
    sums.reserve(p.desired_results.size());
    double total = 0.0;
    for (const auto& row : p.desired_results) {
        total += row.net_distribution;
        sums.push_back(total);
    }
    return sums;
}

} // namespace corvantis
