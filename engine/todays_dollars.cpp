#include "engine/todays_dollars.h"

#include "engine/projection_steps.h"

#include <cmath>

namespace corvantis {

namespace {

// B: the sum of 1 / d(years + k - 1) for k = 1 ... distribution_years, from 0.0 in the order of k. Each
// year's d is also handed to at_year(k, d), so that the schedules' rows are deflated by the same values.
template <class visit>
double distribution_sum(const todays_dollars& rule, const headline_figures& f, visit&& at_year) {
    double sum = 0.0;
    for (std::int64_t k = 1; k <= f.distribution_years; ++k) {
        const double d = rule.factor(f.years + k - 1);
        sum += 1.0 / d;
        at_year(k, d);
    }
    return sum;
}

// The headline figures of `f` deflated in place; `distribution_years_sum` is B for f.
void deflate_headline(headline_figures& f, const todays_dollars& rule, double distribution_years_sum) {
    const double at_end_age = rule.factor(f.years);
    const double nominal_max = f.max_annual_distribution;
    const double nominal_tax = f.tax_on_distribution_year;

    f.final_value = f.final_value / at_end_age;
    f.tax_on_gains = f.tax_on_gains / at_end_age;
    f.net_value = f.net_value / at_end_age;
    f.max_annual_distribution = nominal_max / at_end_age;
    f.tax_on_distribution_year = nominal_tax / at_end_age;
    f.after_dist_balance = f.after_dist_balance / at_end_age;

    // The contribution of saving year k falls at t = k.
    double contributions_sum = 0.0;
    for (std::int64_t k = 1; k <= f.years; ++k)
        contributions_sum += 1.0 / rule.factor(k);
    f.total_invested = f.starting_principal + f.annual_contrib * contributions_sum;
    f.gains = projection_steps::clamped_gains(f.final_value, f.total_invested);

    f.total_tax_on_distributions = nominal_tax * distribution_years_sum;
    f.total_net_distributions = (nominal_max - nominal_tax) * distribution_years_sum;
    if (f.desired_years_lasted > 0)
        f.desired_final_balance = rule.value(f.desired_final_balance, f.years + f.desired_years_lasted - 1);
}

} // namespace

std::optional<std::string> inflation_refusal(double inflation_percent) {
    if (inflation_percent >= min_inflation_percent && inflation_percent <= max_inflation_percent)
        return std::nullopt;
    return std::string(msg_inflation_range);
}

todays_dollars::todays_dollars(double inflation_percent, std::int64_t longest_t)
    : base_(1.0 + inflation_percent / 100.0) {
    if (longest_t <= 0)
        return;
    factors_.resize(static_cast<std::size_t>(longest_t) + 1);
    for (std::int64_t t = 0; t <= longest_t; ++t)
        factors_[static_cast<std::size_t>(t)] = computed_factor(t);
}

double todays_dollars::computed_factor(std::int64_t t) const {
    return std::pow(base_, static_cast<double>(t));
}

std::int64_t longest_deflation_year(const projection_inputs& inputs) {
    return inputs.end_age - inputs.current_age + inputs.distribution_years - 1;
}

headline_figures in_todays_dollars(const headline_figures& nominal, const todays_dollars& rule) {
    headline_figures f = nominal;
    const double sum = distribution_sum(rule, f, [](std::int64_t, double) {});
    deflate_headline(f, rule, sum);
    return f;
}

headline_figures in_todays_dollars(const headline_figures& nominal, double inflation_percent) {
    return in_todays_dollars(nominal, todays_dollars(inflation_percent));
}

projection in_todays_dollars(const projection& nominal, const todays_dollars& rule) {
    projection p = nominal;
    const std::size_t desired_rows = p.desired_results.size();
    double cumulative_tax = 0.0;
    const double sum = distribution_sum(rule, p, [&](std::int64_t k, double d) {
        const auto index = static_cast<std::size_t>(k - 1);
        p.max_distribution_results[index].balance = p.max_distribution_results[index].balance / d;
        if (index < desired_rows) {
            desired_row& row = p.desired_results[index];
            row.pre_tax = row.pre_tax / d;
            row.tax_year = row.tax_year / d;
            row.net_distribution = row.net_distribution / d;
            row.balance_after = row.balance_after / d;
            cumulative_tax += row.tax_year;
            row.cumulative_tax = cumulative_tax;
        }
    });
    deflate_headline(p, rule, sum);
    return p;
}

projection in_todays_dollars(const projection& nominal, double inflation_percent) {
    return in_todays_dollars(nominal, todays_dollars(inflation_percent));
}

} // namespace corvantis
