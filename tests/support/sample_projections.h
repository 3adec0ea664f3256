// Small projections shared by the window tests; the hand-worked ones say what their figures are.
#pragma once

#include "engine/projection.h"

#include <memory>

namespace corvantis::testing_samples {

// One year at 10 % on 10,000 with no contributions: final 11,000, gains 1,000, tax 15 %.
inline projection_inputs one_year_at_ten_percent(double desired, std::int64_t distribution_years = 2) {
    projection_inputs in;
    in.current_age = 64;
    in.end_age = 65;
    in.growth_percent = 10.0;
    in.annual_contrib = 0.0;
    in.starting_principal = 10'000.0;
    in.lt_cap_gains_tax_percent = 15.0;
    in.distribution_years = distribution_years;
    in.desired_annual_distribution_input = desired;
    return in;
}

// No growth, so the after-tax lump sum equals the principal exactly.
inline projection_inputs flat_principal(double principal) {
    projection_inputs in = one_year_at_ten_percent(1000.0);
    in.growth_percent = 0.0;
    in.starting_principal = principal;
    return in;
}

// An ordinary plan: 25 years of saving from 40, then 25 years of drawing.
inline projection_inputs typical_inputs() {
    projection_inputs in;
    in.current_age = 40;
    in.end_age = 65;
    in.growth_percent = 7.0;
    in.annual_contrib = 10'000.0;
    in.starting_principal = 50'000.0;
    in.lt_cap_gains_tax_percent = 15.0;
    in.distribution_years = 25;
    in.desired_annual_distribution_input = 40'000.0;
    return in;
}

inline std::shared_ptr<const projection> shared(const projection_inputs& in) {
    return std::make_shared<const projection>(compute_projection(in));
}

} // namespace corvantis::testing_samples
