// The plans that tests, benchmarks and tools/snapshot show and measure, each said once. Figures worked out
// by hand for a plan are written beside the test that checks them.
#pragma once

#include "engine/projection.h"

#include <memory>

namespace corvantis::samples {

// 30 years of saving from 30, then 30 years of drawing: the ordinary plan figures are measured at.
inline constexpr projection_inputs typical{
    .current_age = 30,
    .end_age = 60,
    .growth_percent = 7.0,
    .annual_contrib = 6'000.0,
    .starting_principal = 10'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 30,
    .desired_annual_distribution_input = 50'000.0,
};

// The longest periods the form accepts; with no growth and a withdrawal equal to the 5 % yield every figure
// stays finite and both schedules keep all 100,000 rows.
inline constexpr projection_inputs largest{
    .current_age = 0,
    .end_age = 100'000,
    .growth_percent = 0.0,
    .annual_contrib = 0.0,
    .starting_principal = 220'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 100'000,
    .desired_annual_distribution_input = 11'000.0,
};

// Nothing saved, so the desired schedule has no rows.
inline constexpr projection_inputs empty_desired{
    .current_age = 40,
    .end_age = 45,
    .growth_percent = 5.0,
    .annual_contrib = 0.0,
    .starting_principal = 0.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 20,
    .desired_annual_distribution_input = 1'000.0,
};

// An after-tax lump sum above the estate threshold, with the higher drawing-phase growth ticked.
inline constexpr projection_inputs estate_derisk{
    .current_age = 25,
    .end_age = 70,
    .growth_percent = 9.5,
    .annual_contrib = 40'000.0,
    .starting_principal = 250'000.0,
    .lt_cap_gains_tax_percent = 23.8,
    .distribution_years = 25,
    .desired_annual_distribution_input = 150'000.0,
    .do_not_derisk = true,
};

// 35 years of saving from 30, then 25 years of drawing.
inline constexpr projection_inputs saving_from_30{
    .current_age = 30,
    .end_age = 65,
    .growth_percent = 7.0,
    .annual_contrib = 6'000.0,
    .starting_principal = 10'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 25,
    .desired_annual_distribution_input = 50'000.0,
};

// 25 years of saving from 40 on a larger principal, then 25 years of drawing.
inline constexpr projection_inputs saving_from_40{
    .current_age = 40,
    .end_age = 65,
    .growth_percent = 7.0,
    .annual_contrib = 10'000.0,
    .starting_principal = 50'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 25,
    .desired_annual_distribution_input = 40'000.0,
};

// 15 years of saving from 50, drawing more than the account sustains.
inline constexpr projection_inputs saving_from_50{
    .current_age = 50,
    .end_age = 65,
    .growth_percent = 7.0,
    .annual_contrib = 10'000.0,
    .starting_principal = 50'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 25,
    .desired_annual_distribution_input = 60'000.0,
};

// The plan market risk is worked and measured on: saving_from_40 drawing 60,000 for 30 years, a path of 55.
inline constexpr projection_inputs market_risk_typical{
    .current_age = 40,
    .end_age = 65,
    .growth_percent = 7.0,
    .annual_contrib = 10'000.0,
    .starting_principal = 50'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 30,
    .desired_annual_distribution_input = 60'000.0,
};

// A single year of saving and a single year of drawing.
inline constexpr projection_inputs one_year{
    .current_age = 64,
    .end_age = 65,
    .growth_percent = 10.0,
    .annual_contrib = 0.0,
    .starting_principal = 10'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 1,
    .desired_annual_distribution_input = 5'000.0,
};

// Losing 5 % a year: the account ends below what was paid in.
inline constexpr projection_inputs negative_growth{
    .current_age = 40,
    .end_age = 65,
    .growth_percent = -5.0,
    .annual_contrib = 2'000.0,
    .starting_principal = 20'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 20,
    .desired_annual_distribution_input = 3'000.0,
};

// A debt instead of a principal: every figure of the Summary's bars and the graph is negative.
inline constexpr projection_inputs negative_principal{
    .current_age = 40,
    .end_age = 65,
    .growth_percent = 3.0,
    .annual_contrib = 0.0,
    .starting_principal = -156'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 10,
    .desired_annual_distribution_input = 1'000.0,
};

// Fifty million at 9 % for 45 years: figures of ten dollar digits before the point.
inline constexpr projection_inputs nine_digits{
    .current_age = 25,
    .end_age = 70,
    .growth_percent = 9.0,
    .annual_contrib = 0.0,
    .starting_principal = 50'000'000.0,
    .lt_cap_gains_tax_percent = 15.0,
    .distribution_years = 30,
    .desired_annual_distribution_input = 10'000'000.0,
};

struct named_plan {
    const char* name;
    projection_inputs inputs;
};

// The plans every window must show whole: ordinary, shortest, empty, shrinking, negative, widest figures,
// the estate note and the longest periods.
inline constexpr named_plan window_plans[] = {
    {"typical", typical},
    {"one_year", one_year},
    {"empty_desired", empty_desired},
    {"negative_growth", negative_growth},
    {"negative_principal", negative_principal},
    {"nine_digits", nine_digits},
    {"estate_derisk", estate_derisk},
    {"largest", largest},
};

// One year at 10 % on 10,000 with no contributions: final 11,000, gains 1,000, tax 15 %.
constexpr projection_inputs one_year_at_ten_percent(double desired, std::int64_t distribution_years = 2) {
    return {
        .current_age = 64,
        .end_age = 65,
        .growth_percent = 10.0,
        .annual_contrib = 0.0,
        .starting_principal = 10'000.0,
        .lt_cap_gains_tax_percent = 15.0,
        .distribution_years = distribution_years,
        .desired_annual_distribution_input = desired,
    };
}

// No growth, so the after-tax lump sum equals the principal exactly.
constexpr projection_inputs flat_principal(double principal) {
    projection_inputs in = one_year_at_ten_percent(1'000.0);
    in.growth_percent = 0.0;
    in.starting_principal = principal;
    return in;
}

inline std::shared_ptr<const projection> shared(const projection_inputs& in) {
    return std::make_shared<const projection>(compute_projection(in));
}

} // namespace corvantis::samples
