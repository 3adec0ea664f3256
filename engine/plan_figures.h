// The single-number figures by which plans are compared: the rows of plans side by side, the figure a grid of
// neighbouring plans shows, and corvantis-cli's names for them. Described once, so that every view names a
// figure alike and judges its differences alike.
#pragma once

#include "engine/enum_table.h"
#include "engine/projection.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvantis {

enum class plan_figure {
    final_value,
    total_invested,
    gains,
    tax_on_gains,
    net_value,
    max_annual_distribution,
    tax_on_distribution_year,
    after_dist_balance,
    total_tax_on_distributions,
    total_net_distributions,
    desired_years_lasted,
    desired_final_balance,
};

inline constexpr std::size_t plan_figure_count = 12;

// Dollars, or a count of years.
enum class figure_unit { money, years };

// Which way a larger figure goes for the saver. The amount paid in is the saver's own money moved, and tax
// grows with the gains it is paid on, so a smaller tax is often only less money: neither is better or worse.
enum class figure_sense { more_is_better, more_is_worse, neutral };

struct figure_facts {
    plan_figure figure;
    const char* key;   // headline_figures' member, and the name in corvantis-cli's JSON, CSV and --figure
    const char* label; // as a table row or a figure chooser shows it
    figure_unit unit;
    figure_sense sense;
};

inline constexpr std::array<figure_facts, plan_figure_count> plan_figures{{
    {plan_figure::final_value, "final_value", "Final Account Value", figure_unit::money,
     figure_sense::more_is_better},
    {plan_figure::total_invested, "total_invested", "Total Invested", figure_unit::money,
     figure_sense::neutral},
    {plan_figure::gains, "gains", "Total Gains", figure_unit::money, figure_sense::more_is_better},
    {plan_figure::tax_on_gains, "tax_on_gains", "Tax on Gains", figure_unit::money, figure_sense::neutral},
    {plan_figure::net_value, "net_value", "Net Lump Sum", figure_unit::money, figure_sense::more_is_better},
    {plan_figure::max_annual_distribution, "max_annual_distribution", "Max Annual Dist", figure_unit::money,
     figure_sense::more_is_better},
    {plan_figure::tax_on_distribution_year, "tax_on_distribution_year", "Tax per Distribution Year",
     figure_unit::money, figure_sense::neutral},
    {plan_figure::after_dist_balance, "after_dist_balance", "After Dist. Balance", figure_unit::money,
     figure_sense::more_is_better},
    {plan_figure::total_tax_on_distributions, "total_tax_on_distributions", "Total Tax on Distributions",
     figure_unit::money, figure_sense::neutral},
    {plan_figure::total_net_distributions, "total_net_distributions", "Net Total Distributions",
     figure_unit::money, figure_sense::more_is_better},
    {plan_figure::desired_years_lasted, "desired_years_lasted", "Desired Distribution Lasts",
     figure_unit::years, figure_sense::more_is_better},
    {plan_figure::desired_final_balance, "desired_final_balance", "Balance After Desired Distribution",
     figure_unit::money, figure_sense::more_is_better},
}};

static_assert(in_enum_order(plan_figures, &figure_facts::figure),
              "plan_figures[i] must describe plan_figure(i)");

constexpr const figure_facts& facts_of(plan_figure figure) {
    return plan_figures[static_cast<std::size_t>(figure)];
}

// The figure of that key: figure_named("max_annual_distribution") == plan_figure::max_annual_distribution.
std::optional<plan_figure> figure_named(std::string_view key);

// The figure's value; desired_years_lasted as a double, exact.
double figure_value(const headline_figures& figures, plan_figure figure);

} // namespace corvantis
