#include "engine/projection.h"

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

// The number of final years in which (1 + r)^(k - n) can exceed 2^-55; before them 1.0 minus that power
// rounds to exactly 1.0. While (1 + r)^-n is itself above 2^-55 that is every year, and no log is needed.
std::int64_t years_near_the_end(double base, double discount, std::int64_t n) {
    if (!(base > 1.0) || discount >= 0x1p-55)
        return n;
    return std::min(n, static_cast<std::int64_t>(std::ceil(55.0 / std::log2(base))));
}

// The balance left after each year of the level maximum withdrawal. The recurrence multiplies every year's
// rounding error by 1 + r, so from the first year it strays from its own closed form by more than a cent (or
// twelve significant digits) the closed form, which cannot overflow, gives that year and all later ones.
// `discount` is (1 + r)^-n, as the level payment used it.
void fill_max_schedule(projection& p, double discount) {
    const double r = p.distribution_growth_rate;
    const std::int64_t n = p.distribution_years;
    const double start = p.final_value;
    const double base = 1.0 + r;
    const double tolerance = std::max(0.005, 1e-12 * std::fabs(start));
    const double denominator = 1.0 - discount;
    const auto closed_form = [&](std::int64_t k) {
        return start * (1.0 - std::pow(base, static_cast<double>(k - n))) / denominator;
    };

    // A pow every year would cost several times the rest of the projection, so a year is decided without it
    // wherever that provably decides the same. Before the last `near_end` years the closed form is exactly
    // `level`. In them a running power stands in for pow: its relative error stays below (near_end + 5) *
    // 2^-53, so the closed form it gives is within half of `margin` of pow's, and a balance within `limit` of
    // it is kept. Only a balance near the tolerance costs a pow.
    const std::int64_t near_end = years_near_the_end(base, discount, n);
    const double level = start / denominator;
    const double margin = std::fabs(level) * static_cast<double>(near_end + 12) * 0x1p-52;
    const double limit = base > 1.0 ? tolerance * (1.0 - 0x1p-50) - margin : -1.0;
    double power = near_end == n ? discount * base : std::pow(base, static_cast<double>(1 - near_end));

    // Filled by index: a push_back's growth path would keep the running balance in memory, not in a register.
    p.max_distribution_results.resize(static_cast<std::size_t>(n));
    double balance = start;
    std::int64_t i = 1;
    for (; i <= n; ++i) {
        balance = balance * base - p.max_annual_distribution;
        bool kept = false;
        if (i <= n - near_end) {
            kept = std::fabs(balance - level) <= tolerance;
        } else {
            kept = std::fabs(balance - level * (1.0 - power)) <= limit ||
                   std::fabs(balance - closed_form(i)) <= tolerance;
            power *= base;
        }
        if (!kept)
            break;
        p.max_distribution_results[static_cast<std::size_t>(i - 1)] = {i, balance};
    }
    for (; i <= n; ++i)
        p.max_distribution_results[static_cast<std::size_t>(i - 1)] = {i, closed_form(i)};
}

// With no taxable share there is no tax at all: a withdrawal of a negative amount would otherwise carry a
// tax of -0.0, shown as "$-0.00".
double tax_on(double withdrawal, double taxable_fraction, double tax_rate) {
    return taxable_fraction == 0.0 ? 0.0 : (withdrawal * taxable_fraction) * tax_rate;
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

projection compute_projection(const projection_inputs& inputs) {
    projection p;
    static_cast<projection_inputs&>(p) = inputs;
    p.years = inputs.end_age - inputs.current_age;
    p.growth_rate = inputs.growth_percent / 100.0;
    p.tax_rate = inputs.lt_cap_gains_tax_percent / 100.0;
    p.distribution_growth_rate = inputs.do_not_derisk ? not_derisked_rate : derisked_rate;

    p.final_value =
        accumulated_value(inputs.starting_principal, inputs.annual_contrib, p.growth_rate, p.years);
    p.total_invested = invested_amount(inputs.starting_principal, inputs.annual_contrib, p.years);

    p.gains = p.final_value - p.total_invested;
    if (p.gains < 0.0)
        p.gains = 0.0;
    p.tax_on_gains = p.gains * p.tax_rate;
    p.net_value = p.final_value - p.tax_on_gains;

    const double r = p.distribution_growth_rate;
    const std::int64_t n = inputs.distribution_years;
    const double periods = static_cast<double>(n);
    const double discount = std::pow(1.0 + r, -periods);
    p.max_annual_distribution = (p.final_value * r) / (1.0 - discount);
    // Only a gain is taxed, and never more than the whole withdrawal: an account that ends below what was
    // paid in, or at nothing or less, has no taxable share, and one built partly from negative payments
    // is taxed as all gain. A NaN passes through and is refused with the other figures.
    p.taxable_fraction = p.final_value > 0.0 || std::isnan(p.final_value)
                             ? std::clamp((p.final_value - p.total_invested) / p.final_value, 0.0, 1.0)
                             : 0.0;
    p.tax_on_distribution_year = tax_on(p.max_annual_distribution, p.taxable_fraction, p.tax_rate);

    fill_max_schedule(p, discount);
    p.total_tax_on_distributions = p.tax_on_distribution_year * periods;
    p.total_net_distributions = (p.max_annual_distribution - p.tax_on_distribution_year) * periods;

    const double desired = inputs.desired_annual_distribution_input;
    // Growing row by row would copy the schedule again and again and touch twice its memory.
    p.desired_results.reserve(static_cast<std::size_t>(n));
    double balance = p.final_value;
    double cumulative_tax = 0.0;
    for (std::int64_t k = 1; k <= n && balance > 0.0; ++k) {
        balance = balance * (1.0 + r);
        const double withdrawal = balance < desired ? balance : desired;
        const double tax_year = tax_on(withdrawal, p.taxable_fraction, p.tax_rate);
        cumulative_tax += tax_year;
        const double balance_after = balance - withdrawal;
        p.desired_results.push_back({k, inputs.end_age + k - 1, withdrawal, tax_year, cumulative_tax,
                                     withdrawal - tax_year, balance_after});
        balance = balance_after;
    }
    // A schedule that runs dry early keeps only what it holds.
    if (p.desired_results.size() < p.desired_results.capacity() / 2)
        p.desired_results.shrink_to_fit();
    return p;
}

bool all_figures_finite(const projection& p) {
    const double scalars[] = {p.final_value,
                              p.total_invested,
                              p.gains,
                              p.tax_on_gains,
                              p.net_value,
                              p.max_annual_distribution,
                              p.taxable_fraction,
                              p.tax_on_distribution_year,
                              p.total_tax_on_distributions,
                              p.total_net_distributions};
    for (double v : scalars)
        if (!finite(v))
            return false;
    for (const auto& entry : p.max_distribution_results)
        if (!finite(entry.balance))
            return false;
    // The detail box also shows the running sum of net_distribution, which can overflow where every row is
    // finite.
    double net_total = 0.0;
    for (const auto& row : p.desired_results) {
        net_total += row.net_distribution;
        if (!finite(row.pre_tax) || !finite(row.tax_year) || !finite(row.cumulative_tax) ||
            !finite(row.net_distribution) || !finite(row.balance_after) || !finite(net_total))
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
