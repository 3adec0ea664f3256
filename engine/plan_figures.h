// The single-number figures by which plans are compared: the rows of plans side by side, the figure a grid of
// neighbouring plans shows, and corvantis-cli's names for them. Described once, so that every view names a
// figure alike and judges its differences alike.
#pragma once

#include "engine/enum_table.h"
#include "engine/projection.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

// When a figure's money falls, which is how today's dollars deflate it. Left out of a row, it reads as
// unstated and the table does not compile, so that a new money figure cannot stay nominal unnoticed.
enum class figure_falls {
    unstated,
    never,                 // a count of years, kept as it is
    at_end_age,            // at t = years
    with_contributions,    // the principal today, saving year k's contribution at t = k
    as_gains,              // the deflated Final Account Value less the deflated Total Invested, 0 if negative
    each_distribution_tax, // the nominal yearly tax, each distribution year at its own t
    each_distribution_net, // the nominal yearly amount after tax, likewise
    at_desired_end,        // at the last row of the desired schedule
};

struct figure_facts {
    plan_figure figure;
    const char* key;   // the name in corvantis-cli's JSON, CSV and --figure
    const char* label; // as a table row or a figure chooser shows it
    figure_unit unit;
    figure_sense sense;
    figure_falls falls;
    double headline_figures::*amount = nullptr;      // a money figure's member
    std::int64_t headline_figures::*count = nullptr; // a count's member
};

inline constexpr std::array<figure_facts, plan_figure_count> plan_figures{{
    {plan_figure::final_value, "final_value", "Final Account Value", figure_unit::money,
     figure_sense::more_is_better, figure_falls::at_end_age, &headline_figures::final_value},
    {plan_figure::total_invested, "total_invested", "Total Invested", figure_unit::money,
     figure_sense::neutral, figure_falls::with_contributions, &headline_figures::total_invested},
    {plan_figure::gains, "gains", "Total Gains", figure_unit::money, figure_sense::more_is_better,
     figure_falls::as_gains, &headline_figures::gains},
    {plan_figure::tax_on_gains, "tax_on_gains", "Tax on Gains", figure_unit::money, figure_sense::neutral,
     figure_falls::at_end_age, &headline_figures::tax_on_gains},
    {plan_figure::net_value, "net_value", "Net Lump Sum", figure_unit::money, figure_sense::more_is_better,
     figure_falls::at_end_age, &headline_figures::net_value},
    {plan_figure::max_annual_distribution, "max_annual_distribution", "Max Annual Dist", figure_unit::money,
     figure_sense::more_is_better, figure_falls::at_end_age, &headline_figures::max_annual_distribution},
    {plan_figure::tax_on_distribution_year, "tax_on_distribution_year", "Tax per Distribution Year",
     figure_unit::money, figure_sense::neutral, figure_falls::at_end_age,
     &headline_figures::tax_on_distribution_year},
    {plan_figure::after_dist_balance, "after_dist_balance", "After Dist. Balance", figure_unit::money,
     figure_sense::more_is_better, figure_falls::at_end_age, &headline_figures::after_dist_balance},
    {plan_figure::total_tax_on_distributions, "total_tax_on_distributions", "Total Tax on Distributions",
     figure_unit::money, figure_sense::neutral, figure_falls::each_distribution_tax,
     &headline_figures::total_tax_on_distributions},
    {plan_figure::total_net_distributions, "total_net_distributions", "Net Total Distributions",
     figure_unit::money, figure_sense::more_is_better, figure_falls::each_distribution_net,
     &headline_figures::total_net_distributions},
    {plan_figure::desired_years_lasted, "desired_years_lasted", "Desired Distribution Lasts",
     figure_unit::years, figure_sense::more_is_better, figure_falls::never, nullptr,
     &headline_figures::desired_years_lasted},
    {plan_figure::desired_final_balance, "desired_final_balance", "Balance After Desired Distribution",
     figure_unit::money, figure_sense::more_is_better, figure_falls::at_desired_end,
     &headline_figures::desired_final_balance},
}};

static_assert(in_enum_order(plan_figures, &figure_facts::figure),
              "plan_figures[i] must describe plan_figure(i)");

// Money has a member of dollars and a moment it falls; a count has a member of whole years and never falls.
constexpr bool rows_agree_with_their_units() {
    for (const figure_facts& f : plan_figures) {
        const bool money = f.unit == figure_unit::money;
        if (f.falls == figure_falls::unstated || (f.falls == figure_falls::never) == money ||
            (f.amount != nullptr) != money || (f.count != nullptr) == money)
            return false;
    }
    return true;
}
static_assert(rows_agree_with_their_units(), "each plan figure states its member and when its money falls");

constexpr const figure_facts& facts_of(plan_figure figure) {
    return plan_figures[static_cast<std::size_t>(figure)];
}

// The figure of that key: figure_named("max_annual_distribution") == plan_figure::max_annual_distribution.
std::optional<plan_figure> figure_named(std::string_view key);

// The figure's value; desired_years_lasted as a double, exact.
double figure_value(const headline_figures& figures, plan_figure figure);

} // namespace corvantis
