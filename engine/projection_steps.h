// The steps of a projection that compute_projection and compute_headline share, so that a figure has one
// order of operations whichever of them computes it. Internal to the engine.
#pragma once

#include "engine/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvantis::projection_steps {

// Sets every single-number figure that comes before the schedules, from the inputs already in `f`, and
// returns (1 + r)^-n, which the level withdrawal used and the maximum schedule needs.
double set_figures_before_schedules(headline_figures& f);

// What the account gained: the final value less what was paid in, 0 where that is negative.
inline double clamped_gains(double final_value, double total_invested) {
    const double gains = final_value - total_invested;
    return gains < 0.0 ? 0.0 : gains;
}

// With no taxable share there is no tax at all: a withdrawal of a negative amount would otherwise carry a
// tax of -0.0, shown as "$-0.00".
inline double tax_on(double withdrawal, double taxable_fraction, double tax_rate) {
    return taxable_fraction == 0.0 ? 0.0 : (withdrawal * taxable_fraction) * tax_rate;
}

// The number of final years in which (1 + r)^(k - n) can exceed 2^-55; before them 1.0 minus that power
// rounds to exactly 1.0. While (1 + r)^-n is itself above 2^-55 that is every year, and no log is needed.
inline std::int64_t years_near_the_end(double base, double discount, std::int64_t n) {
    if (!(base > 1.0) || discount >= 0x1p-55)
        return n;
    return std::min(n, static_cast<std::int64_t>(std::ceil(55.0 / std::log2(base))));
}

// Calls at_year(k, balance) for k = 1 ... n in order with the balance left after each year of the level
// maximum withdrawal. The recurrence multiplies every year's rounding error by 1 + r, so from the first year
// it strays from its own closed form by more than a cent (or twelve significant digits) the closed form,
// which cannot overflow, gives that year and all later ones. `discount` is (1 + r)^-n, as the level payment
// used it.
template <class visit> void walk_max_schedule(const headline_figures& f, double discount, visit&& at_year) {
    const double r = f.distribution_growth_rate;
    const std::int64_t n = f.distribution_years;
    const double start = f.final_value;
    const double payment = f.max_annual_distribution;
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

    double balance = start;
    std::int64_t i = 1;
    for (; i <= n; ++i) {
        balance = balance * base - payment;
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
        at_year(i, balance);
    }
    for (; i <= n; ++i)
        at_year(i, closed_form(i));
}

// Calls at_row(row) for each row of the desired schedule in order: the desired amount, or what is left,
// each year after a year's growth, until the period ends or the account is empty.
template <class visit> void walk_desired_schedule(const headline_figures& f, visit&& at_row) {
    const double r = f.distribution_growth_rate;
    const std::int64_t n = f.distribution_years;
    const double desired = f.desired_annual_distribution_input;
    // Copied, so that a row stored through at_row cannot make the loop read them again.
    const double taxable_fraction = f.taxable_fraction;
    const double tax_rate = f.tax_rate;
    const std::int64_t end_age = f.end_age;
    double balance = f.final_value;
    double cumulative_tax = 0.0;
    for (std::int64_t k = 1; k <= n && balance > 0.0; ++k) {
        balance = balance * (1.0 + r);
        const double withdrawal = balance < desired ? balance : desired;
        const double tax_year = tax_on(withdrawal, taxable_fraction, tax_rate);
        cumulative_tax += tax_year;
        const double balance_after = balance - withdrawal;
        at_row(desired_row{k, end_age + k - 1, withdrawal, tax_year, cumulative_tax, withdrawal - tax_year,
                           balance_after});
        balance = balance_after;
    }
}

// Whether a desired row can be shown, given the running sum of net_distribution up to and including it: the
// detail box also shows that sum, which can overflow where every row is finite.
inline bool desired_row_finite(const desired_row& row, double net_total) {
    return std::isfinite(row.pre_tax) && std::isfinite(row.tax_year) && std::isfinite(row.cumulative_tax) &&
           std::isfinite(row.net_distribution) && std::isfinite(row.balance_after) &&
           std::isfinite(net_total);
}

} // namespace corvantis::projection_steps
