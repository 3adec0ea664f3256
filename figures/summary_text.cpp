/*
 * Lays out a projection's results as bulleted plain text in two sections, accumulation and then
 * distribution. All the amounts are read from the projection as they stand; only their formatting
 * happens here. The lines are gathered in a list first and then joined, so a line can be added or
 * moved without touching the line breaks.
 */
#include "figures/summary_text.h"

#include "engine/format.h"

#include <vector>

namespace corvantis {

std::string summary_text(const projection& p) {
    const std::string bullet = "\u2022 ";
    const std::string item = "  - ";
    const std::vector<std::string> lines{
        bullet + "Accumulation Phase:",
        item + "Grew from age " + format_whole(p.current_age) + " to " + format_whole(p.end_age) + " at " +
            format_real(p.growth_percent) + "% annual growth",
        item + "Annual Contributions (until age " + format_whole(p.end_age) +
            "): " + format_money(p.annual_contrib),
        item + "Starting Principal: " + format_money(p.starting_principal),
        item + "Final Account Value (Pre-Tax): " + format_money(p.final_value),
        item + "Total Invested: " + format_money(p.total_invested),
        item + "Total Gains: " + format_money(p.gains),
        item + "Tax on Gains (" + format_fixed1(p.lt_cap_gains_tax_percent) +
            "%): " + format_money(p.tax_on_gains),
        item + "Net Account Value (After Tax): " + format_money(p.net_value),
        "",
        bullet + "Distribution Phase (Max Withdrawal):",
        item + "Max Annual Distribution (Pre-Tax): " + format_money(p.max_annual_distribution),
        item + "Tax per Distribution Year: " + format_money(p.tax_on_distribution_year),
        item + "Total Tax on Distributions: " + format_money(p.total_tax_on_distributions),
        item + "Net Total Distributions: " + format_money(p.total_net_distributions),
    };
    std::string text;
    for (const std::string& line : lines) {
        // The first line is recognised by its address, not its content, so the empty line between
        // the sections still gets its break. Fifteen lines are joined by fourteen breaks, with
        // none at the end.
        if (&line != &lines.front())
            text += '\n';
        text += line;
    }
    return text;
}

} // namespace corvantis
