// The numeric core of Corvantis. Data flows one way:
//   form texts -> read_form (validation.h) -> projection_inputs -> compute_projection -> projection
// and every window renders figures of that one immutable projection through format.h.
// Nothing here knows about Qt, windows or I/O.
#pragma once

#include <cstdint>
#include <vector>

namespace corvantis {

// Growth while drawing, in percent: the derisked default, or what Do Not Derisk keeps.
inline constexpr double derisked_growth_percent = 5.0;
inline constexpr double not_derisked_growth_percent = 7.5;

struct projection_inputs {
    std::int64_t current_age = 0;
    std::int64_t end_age = 0;
    double growth_percent = 0.0;
    double annual_contrib = 0.0;
    double starting_principal = 0.0;
    double lt_cap_gains_tax_percent = 0.0;
    std::int64_t distribution_years = 0;
    double desired_annual_distribution_input = 0.0;
    bool do_not_derisk = false;
};

// One year of the level maximum withdrawal: the balance left after that year's growth and withdrawal.
struct max_distribution_entry {
    std::int64_t year = 0;
    double balance = 0.0;
};

struct desired_row {
    std::int64_t year = 0;
    std::int64_t age = 0;
    double pre_tax = 0.0;
    double tax_year = 0.0;
    double cumulative_tax = 0.0;
    double net_distribution = 0.0;
    double balance_after = 0.0;
};

// Every figure of one plan that is a single number. The last three come from the schedules; they are kept
// here so that a figure can be read without either schedule.
struct headline_figures : projection_inputs {
    std::int64_t years = 0;
    double growth_rate = 0.0;
    double tax_rate = 0.0;
    double distribution_growth_rate = 0.0;
    double final_value = 0.0;
    double total_invested = 0.0;
    double gains = 0.0;
    double tax_on_gains = 0.0;
    double net_value = 0.0;
    double max_annual_distribution = 0.0;
    double taxable_fraction = 0.0;
    double tax_on_distribution_year = 0.0;
    double total_tax_on_distributions = 0.0;
    double total_net_distributions = 0.0;
    // The maximum schedule's first balance: what the account holds after the first level withdrawal.
    double after_dist_balance = 0.0;
    // The number of rows of the desired schedule.
    std::int64_t desired_years_lasted = 0;
    // The balance after the desired schedule's last row; 0 when it has none.
    double desired_final_balance = 0.0;
};

// Whether every year of the distribution period pays the desired amount in full: a last year that empties
// the account paid only what was left, so the withdrawal ran out in it.
inline bool desired_lasts_whole_period(const headline_figures& f) {
    return f.desired_years_lasted == f.distribution_years && f.desired_final_balance > 0.0;
}

struct projection : headline_figures {
    std::vector<max_distribution_entry> max_distribution_results;
    std::vector<desired_row> desired_results;
};

// Account value after n whole years of growth g with a contribution at the end of each year.
double accumulated_value(double starting_principal, double annual_contrib, double growth_rate,
                         std::int64_t n);

// Principal plus n contributions.
double invested_amount(double starting_principal, double annual_contrib, std::int64_t n);

// Pure: expects validated inputs (end_age > current_age, distribution_years >= 1).
projection compute_projection(const projection_inputs& inputs);

// Whether every figure, schedules included, is finite; a projection that fails this is not shown.
bool all_figures_finite(const projection& p);

// Whether every single-number figure is finite.
bool headline_finite(const headline_figures& f);

// Running totals of net_distribution over desired_results: element j is the sum of rows 0..j, added in row
// order, so a detail box can show any year's cumulative post-tax withdrawal in constant time.
std::vector<double> cumulative_net_distributions(const projection& p);

} // namespace corvantis
