// The texts of plans side by side: a figure's value and its difference from the first plan, as the Compare
// Plans window, its report and corvantis-cli --compare show them. The numbers are engine/comparison.h's.
#pragma once

#include "engine/comparison.h"
#include "engine/plan_figures.h"
#include "engine/projection.h"

#include <string>
#include <string_view>

namespace corvantis {

// A figure's value: money as the results window shows it; how long the desired distribution lasts as
// "all N years" when it lasts the whole Desired Distribution Period, else "K years".
//   figure_value_text(f, plan_figure::net_value) == "$461,254.38" where f.net_value == 461254.375
//   figure_value_text(f, plan_figure::desired_years_lasted) == "all 30 years" where 30 of 30 years are paid
//   figure_value_text(f, plan_figure::desired_years_lasted) == "17 years" where 17 of 30 are
std::string figure_value_text(const headline_figures& figures, plan_figure figure);

// The signed difference: "+$3,179.26", "−$12,000.00" (U+2212), "$0.00"; "+2 years", "−1 year", "0 years".
std::string difference_amount_text(plan_figure figure, const figure_difference& difference);

// The relative difference to one decimal: "+7.6 %", "−3.0 %", "0.0 %"; "—" where plan A's figure is 0.
std::string difference_relative_text(const figure_difference& difference);

// "better", "worse", "same"; "" for a figure that is neither (Total Invested).
std::string_view verdict_text(difference_verdict verdict);

// The difference in words, for a listener: "$3,179.26 more than Plan A", "2 years less than Plan A",
// "the same as Plan A".
std::string difference_phrase(plan_figure figure, const figure_difference& difference,
                              std::string_view first_plan_name);

} // namespace corvantis
