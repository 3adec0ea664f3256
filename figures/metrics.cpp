/*
 * Turns the headline figures into labelled cells and sentences. metric_cells puts the count of
 * years first and then walks figure_cells, a table checked at compile time against the order of
 * metric. The sentences about the maximum share one comparison and one phrase, so the tooltip and
 * the paper cannot disagree. desired_outcome_line says how long the desired amount lasts.
 */
#include "figures/metrics.h"

#include "engine/format.h"
#include "engine/plan_figures.h"

#include <cstddef>
#include <cstdint>

namespace corvantis {

std::string tax_on_gains_label(double tax_percent) {
    return std::string(facts_of(plan_figure::tax_on_gains).label) + " (" + format_real(tax_percent) + "%):";
}

namespace {

// A headline cell that shows a figure of the table: its label is the table's, followed by the grid's own
// words (or, where those break into it, the grid's label whole).
struct figure_cell {
    // Must equal the entry's index plus 1, as metric 0 is the count of years.
    metric kind;
    plan_figure figure;
    // Null where label_of returns before reading it: for tax_on_gains, and for an entry with
    // own_label.
    const char* words_after_label;
    const char* name;
    const char* own_label = nullptr;
};

constexpr std::array<figure_cell, 7> figure_cells{{
    {metric::final_value, plan_figure::final_value, " (Pre-Tax):", "final_value_val"},
    {metric::total_invested, plan_figure::total_invested, " Amount:", "total_invested_val"},
    {metric::total_gains, plan_figure::gains, ":", "total_gains_val"},
    {metric::tax_on_gains, plan_figure::tax_on_gains, nullptr, "tax_on_gains_val"},
    {metric::net_value, plan_figure::net_value, " Distribution (After-Tax):", "net_value_val"},
    {metric::max_annual_dist, plan_figure::max_annual_distribution, ":", "max_annual_dist_val"},
    {metric::after_dist_balance, plan_figure::after_dist_balance, nullptr, "after_dist_balance_val",
     "After Dist. (cont. investing) Balance:"},
}};

// The cells follow the years in the grid's order, each a money figure.
constexpr bool figure_cells_in_order() {
    for (std::size_t i = 0; i < figure_cells.size(); ++i)
        if (figure_cells[i].kind != static_cast<metric>(i + 1) ||
            facts_of(figure_cells[i].figure).unit != figure_unit::money)
            return false;
    return true;
}
// Reordering metric or the table without the other stops the build here.
static_assert(figure_cells_in_order(), "figure_cells[i] must describe metric(i + 1), a money figure");

std::string label_of(const figure_cell& c, const projection& p) {
    // Both early returns must stay ahead of the last line: their entries have null
    // words_after_label, and a std::string must not be built from null.
    if (c.own_label)
        return c.own_label;
    if (c.kind == metric::tax_on_gains)
        return tax_on_gains_label(p.lt_cap_gains_tax_percent);
    return facts_of(c.figure).label + std::string(c.words_after_label);
}

} // namespace

std::array<metric_cell, 8> metric_cells(const projection& p) {
    std::array<metric_cell, 8> cells;
    cells[0] = {metric::total_years, "Total Investment Years:", format_whole(p.years), "total_years_val",
                std::nullopt};
    for (std::size_t i = 0; i < figure_cells.size(); ++i) {
        const figure_cell& c = figure_cells[i];
        // format_money suits every entry because the check above admits money figures only.
        cells[i + 1] = {c.kind, label_of(c, p), format_money(figure_value(p, c.figure)), c.name, c.figure};
    }
    return cells;
}

bool max_distribution_exceeds_desired(const headline_figures& f) {
    return f.max_annual_distribution > f.desired_annual_distribution_input;
}

namespace {

std::string exceeds_phrase(const headline_figures& f) {
    // An equal amount takes the second phrase: a maximum of 50,000 against a desired 50,000 does
    // not exceed it, and the colour named is red.
    return (max_distribution_exceeds_desired(f) ? "exceeds the desired " : "does not exceed the desired ") +
           format_money(f.desired_annual_distribution_input) + " a year.";
}

} // namespace

std::string years_text(std::int64_t count) {
    return format_whole(count) + years_unit(count);
}

const char* years_unit(std::int64_t count) {
    return count == 1 ? " year" : " years";
}

std::string max_colour_meaning(const headline_figures& f) {
    return (max_distribution_exceeds_desired(f) ? "Green: it " : "Red: it ") + exceeds_phrase(f);
}

std::string max_comparison_sentence(const headline_figures& f) {
    return "The maximum annual distribution " + exceeds_phrase(f);
}

std::string desired_outcome_line(const headline_figures& f) {
    std::string line = "Your desired " + format_money(f.desired_annual_distribution_input) + " a year lasts ";
    const std::int64_t lasted = f.desired_years_lasted;
    const std::int64_t period = f.distribution_years;
    // This case must return first, since both endings below say that the account is empty or runs
    // out.
    if (desired_lasts_whole_period(f)) {
        line += period == 1 ? "its 1 year" : "all " + years_text(period);
        return line + ", leaving " + format_money(f.desired_final_balance) + ".";
    }
    line += format_whole(lasted) + " of " + years_text(period);
    // No row at all: the account held nothing to draw when drawing began.
    if (lasted == 0)
        return line + ": the account is empty at age " + format_whole(f.end_age) + ".";
    // The first withdrawal falls at end_age itself, hence the minus 1: with an end age of 65, 23
    // years end at 65 + 23 - 1 = 87.
    return line + ": the account runs out at age " + format_whole(f.end_age + lasted - 1) + ".";
}

bool shows_estate_note(const projection& p) {
    // A net value equal to the threshold shows no note.
    return p.net_value > estate_threshold;
}

} // namespace corvantis
