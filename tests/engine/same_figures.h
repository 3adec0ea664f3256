// Bit-for-bit comparison of two sets of headline figures, naming the first that differs.
#pragma once

#include "engine/projection.h"

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

namespace corvantis {

inline bool same_bits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Empty when every figure and input of `a` has the bits of `b`'s; else the first that differs, both values.
inline std::string first_difference(const headline_figures& a, const headline_figures& b) {
    struct named {
        const char* name;
        double headline_figures::*field;
    };
    static constexpr named doubles[] = {
        {"growth_percent", &headline_figures::growth_percent},
        {"annual_contrib", &headline_figures::annual_contrib},
        {"starting_principal", &headline_figures::starting_principal},
        {"lt_cap_gains_tax_percent", &headline_figures::lt_cap_gains_tax_percent},
        {"desired_annual_distribution_input", &headline_figures::desired_annual_distribution_input},
        {"growth_rate", &headline_figures::growth_rate},
        {"tax_rate", &headline_figures::tax_rate},
        {"distribution_growth_rate", &headline_figures::distribution_growth_rate},
        {"final_value", &headline_figures::final_value},
        {"total_invested", &headline_figures::total_invested},
        {"gains", &headline_figures::gains},
        {"tax_on_gains", &headline_figures::tax_on_gains},
        {"net_value", &headline_figures::net_value},
        {"max_annual_distribution", &headline_figures::max_annual_distribution},
        {"taxable_fraction", &headline_figures::taxable_fraction},
        {"tax_on_distribution_year", &headline_figures::tax_on_distribution_year},
        {"total_tax_on_distributions", &headline_figures::total_tax_on_distributions},
        {"total_net_distributions", &headline_figures::total_net_distributions},
        {"after_dist_balance", &headline_figures::after_dist_balance},
        {"desired_final_balance", &headline_figures::desired_final_balance},
    };
    std::ostringstream out;
    out.precision(17);
    for (const named& figure : doubles)
        if (!same_bits(a.*figure.field, b.*figure.field)) {
            out << figure.name << ": " << a.*figure.field << " beside " << b.*figure.field;
            return out.str();
        }
    if (a.current_age != b.current_age || a.end_age != b.end_age ||
        a.distribution_years != b.distribution_years || a.do_not_derisk != b.do_not_derisk ||
        a.years != b.years)
        return "an input or years";
    if (a.desired_years_lasted != b.desired_years_lasted) {
        out << "desired_years_lasted: " << a.desired_years_lasted << " beside " << b.desired_years_lasted;
        return out.str();
    }
    return {};
}

} // namespace corvantis
