// The two input sizes every figure is measured at.
#pragma once

#include "engine/projection.h"

#include <memory>

namespace corvantis::bench {

// Age 30 to 60, then 30 years of drawing.
inline projection_inputs typical_inputs() {
    projection_inputs in;
    in.current_age = 30;
    in.end_age = 60;
    in.growth_percent = 7;
    in.annual_contrib = 6000;
    in.starting_principal = 10000;
    in.lt_cap_gains_tax_percent = 15;
    in.distribution_years = 30;
    in.desired_annual_distribution_input = 50000;
    return in;
}

// The longest periods the form accepts; with no growth and a withdrawal equal to the 5% yield every figure
// stays finite and both schedules keep all 100,000 rows.
inline projection_inputs largest_inputs() {
    projection_inputs in;
    in.current_age = 0;
    in.end_age = 100000;
    in.growth_percent = 0;
    in.annual_contrib = 0;
    in.starting_principal = 220000;
    in.lt_cap_gains_tax_percent = 15;
    in.distribution_years = 100000;
    in.desired_annual_distribution_input = 11000;
    return in;
}

inline std::shared_ptr<const projection> shared_projection(const projection_inputs& in) {
    return std::make_shared<const projection>(compute_projection(in));
}

} // namespace corvantis::bench
