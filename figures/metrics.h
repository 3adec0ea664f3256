// The headline figures of a results window as texts, and the two decisions made on them once.
#pragma once

#include "engine/plan_figures.h"
#include "engine/projection.h"
#include "figures/estate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace corvantis {

// The eight headline figures, in the grid's reading order.
enum class metric {
    total_years,
    final_value,
    total_invested,
    total_gains,
    tax_on_gains,
    net_value,
    max_annual_dist,
    after_dist_balance,
};

struct metric_cell {
    metric kind;
    std::string label;
    std::string value;
    const char* name;                  // objectName of the value widget
    std::optional<plan_figure> figure; // the figure of the table it shows; the count of years is none
};

// Rows 1 to 4 of the grid, each left pair then right pair.
std::array<metric_cell, 8> metric_cells(const projection& p);

// "Tax on Gains (15.0%):".
std::string tax_on_gains_label(double tax_percent);

// Equality counts as falling short.
bool max_distribution_exceeds_desired(const headline_figures& f);

// What the colour of Max Annual Dist is judged against, for its tooltip and its accessible description:
//   "Green: it exceeds the desired $50,000.00 a year."   "Red: it does not exceed the desired $0.00 a year."
std::string max_colour_meaning(const headline_figures& f);

// The same judgement as a sentence, for paper that has no colour:
//   "The maximum annual distribution exceeds the desired $50,000.00 a year."
std::string max_comparison_sentence(const headline_figures& f);

// A count of years with its unit: "1 year", "30 years".
std::string years_text(std::int64_t count);

// The unit after a count of years, for counts written another way: " year" after 1, else " years".
const char* years_unit(std::int64_t count);

// Whether the desired yearly amount lasts the distribution period, said under the headline figures:
//   "Your desired $70,000.00 a year lasts 23 of 30 years: the account runs out at age 87."
//   "Your desired $60,000.00 a year lasts all 30 years, leaving $591,341.74."
std::string desired_outcome_line(const headline_figures& f);

bool shows_estate_note(const projection& p);

} // namespace corvantis
