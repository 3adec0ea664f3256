#include "engine/plan_figures.h"

namespace corvantis {

std::optional<plan_figure> figure_named(std::string_view key) {
    for (const figure_facts& facts : plan_figures)
        if (key == facts.key)
            return facts.figure;
    return std::nullopt;
}

double figure_value(const headline_figures& f, plan_figure figure) {
    switch (figure) {
    case plan_figure::final_value:
        return f.final_value;
    case plan_figure::total_invested:
        return f.total_invested;
    case plan_figure::gains:
        return f.gains;
    case plan_figure::tax_on_gains:
        return f.tax_on_gains;
    case plan_figure::net_value:
        return f.net_value;
    case plan_figure::max_annual_distribution:
        return f.max_annual_distribution;
    case plan_figure::tax_on_distribution_year:
        return f.tax_on_distribution_year;
    case plan_figure::after_dist_balance:
        return f.after_dist_balance;
    case plan_figure::total_tax_on_distributions:
        return f.total_tax_on_distributions;
    case plan_figure::total_net_distributions:
        return f.total_net_distributions;
    case plan_figure::desired_years_lasted:
        return static_cast<double>(f.desired_years_lasted);
    case plan_figure::desired_final_balance:
        return f.desired_final_balance;
    }
    return 0.0;
}

} // namespace corvantis
