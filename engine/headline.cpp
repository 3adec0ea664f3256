#include "engine/headline.h"

#include "engine/projection_steps.h"
#include "engine/validation.h"

#include <cmath>
#include <limits>

namespace corvantis {

namespace {

struct headline_walk {
    headline_figures figures;
    bool rows_finite = true;
};

struct figures_before_schedules {
    headline_figures figures;
    double discount = 0.0;
};

figures_before_schedules before_schedules(const projection_inputs& inputs) {
    figures_before_schedules out;
    static_cast<projection_inputs&>(out.figures) = inputs;
    out.discount = projection_steps::set_figures_before_schedules(out.figures);
    return out;
}

headline_walk walk(const figures_before_schedules& before) {
    headline_walk out;
    headline_figures& f = out.figures;
    f = before.figures;
    const double discount = before.discount;

    bool max_finite = true;
    double first = 0.0;
    projection_steps::walk_max_schedule(f, discount, [&](std::int64_t year, double balance) {
        if (year == 1)
            first = balance;
        max_finite = max_finite && std::isfinite(balance);
    });
    f.after_dist_balance = first;

    bool desired_finite = true;
    std::int64_t rows = 0;
    double last_balance = 0.0;
    double net_total = 0.0;
    projection_steps::walk_desired_schedule(f, [&](const desired_row& row) {
        ++rows;
        last_balance = row.balance_after;
        net_total += row.net_distribution;
        desired_finite = desired_finite && projection_steps::desired_row_finite(row, net_total);
    });
    f.desired_years_lasted = rows;
    f.desired_final_balance = last_balance;

    out.rows_finite = max_finite && desired_finite;
    return out;
}

headline_walk walk(const projection_inputs& inputs) {
    return walk(before_schedules(inputs));
}

bool accumulation_finite(const headline_figures& f) {
    return std::isfinite(f.final_value) && std::isfinite(f.total_invested) && std::isfinite(f.gains);
}

bool all_finite(const headline_walk& w) {
    return w.rows_finite && headline_finite(w.figures);
}

} // namespace

headline_figures compute_headline(const projection_inputs& inputs) {
    return walk(inputs).figures;
}

std::variant<headline_figures, std::string> calculate_headline(const projection_inputs& inputs) {
    // An account too large at End Age is refused for that alone, so its schedules need not be walked: from
    // infinity they would take a pow a year, and a grid of such plans minutes.
    const figures_before_schedules before = before_schedules(inputs);
    if (!accumulation_finite(before.figures))
        return std::string(msg_too_large);
    headline_walk w = walk(before);
    if (!all_finite(w))
        return std::string(too_large_message(inputs, w.figures));
    return w.figures;
}

const char* too_large_message(const projection_inputs& inputs, const headline_figures& figures) {
    if (!accumulation_finite(figures))
        return msg_too_large;
    projection_inputs shorter = inputs;
    shorter.distribution_years = 1;
    if (!all_finite(walk(shorter)))
        return msg_end_value_too_large;
    // A withdrawal below the first year's growth leaves more in the account every year. When drawing
    // everything in the first year would bring every figure in range, a larger amount is a remedy too.
    if (figures.final_value > 0.0 &&
        inputs.desired_annual_distribution_input < figures.final_value * figures.distribution_growth_rate) {
        projection_inputs drained = inputs;
        drained.desired_annual_distribution_input = std::numeric_limits<double>::max();
        if (all_finite(walk(drained)))
            return msg_growing_balance_too_large;
    }
    return msg_distribution_too_large;
}

} // namespace corvantis
