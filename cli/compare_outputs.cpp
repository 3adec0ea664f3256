/*
 * Formats several plans side by side, as a text table or as JSON, with the first plan as the
 * baseline for every difference. The text path first chooses one set of figures per plan and then
 * lays out a row per figure; the JSON path works on the projections and can give nominal and
 * deflated values together. Both walk the same list of figures, so their order agrees.
 */
#include "cli/compare_outputs.h"

#include "cli/json_writer.h"
#include "cli/outputs.h"
#include "cli/text_table.h"
#include "engine/comparison.h"
#include "engine/plan_figures.h"
#include "engine/todays_dollars.h"
#include "figures/comparison_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace corvantis::cli {
namespace {

// Builds for example "VALUE (AMOUNT, RELATIVE, VERDICT)"; the verdict and its comma drop out when
// its text is empty.
std::string cell_text(const headline_figures& first, const headline_figures& plan, plan_figure figure,
                      bool show_difference) {
    std::string cell = figure_value_text(plan, figure);
    if (!show_difference)
        return cell;
    const figure_difference d = figure_difference_of(figure, first, plan);
    cell += " (" + difference_amount_text(figure, d) + ", " + difference_relative_text(d);
    if (const std::string_view verdict = verdict_text(d.verdict); !verdict.empty())
        cell += ", " + std::string(verdict);
    return cell + ")";
}

void append_differences(json_object& entry, const headline_figures& first, const headline_figures& plan) {
    for (const figure_facts& facts : plan_figures)
        entry.field(facts.key, figure_difference_of(facts.figure, first, plan).amount);
}

} // namespace

std::string todays_dollars_heading(double inflation_percent) {
    return "Money figures " + todays_dollars_phrase(inflation_percent) + ".\n";
}

// Prefers the deflated figures where a plan has them. Otherwise nominal is dereferenced, so it
// must be set.
std::vector<compared_plan> shown_figures(std::span<const compared_projection> plans) {
    std::vector<compared_plan> shown;
    shown.reserve(plans.size());
    for (const compared_projection& plan : plans)
        shown.push_back({plan.name, plan.todays_dollars ? *plan.todays_dollars : *plan.nominal});
    return shown;
}

std::string comparison_text(std::span<const compared_plan> plans) {
    std::vector<std::vector<std::string>> rows{{""}};
    for (const compared_plan& plan : plans)
        rows.front().push_back(plan.name);
    for (const figure_facts& facts : plan_figures) {
        std::vector<std::string>& row = rows.emplace_back(std::vector<std::string>{facts.label});
        // Column 0 is the baseline and shows no difference. The first plan is read only inside
        // this loop, so an empty span is harmless.
        for (std::size_t i = 0; i < plans.size(); ++i)
            row.push_back(cell_text(plans.front().figures, plans[i].figures, facts.figure, i > 0));
    }
    return aligned_columns(rows, later_columns::flush_left);
}

std::string comparison_json(std::span<const compared_projection> plans,
                            std::optional<double> inflation_percent) {
    std::string out = "{\n  \"plans\": [";
    for (std::size_t i = 0; i < plans.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        plan_object_parts parts{.name = plans[i].name, .todays_dollars = std::nullopt};
        // Given a rate, every plan must carry deflated figures, as they are dereferenced here and
        // below without a test.
        if (inflation_percent)
            parts.todays_dollars = deflated_figures{*inflation_percent, &*plans[i].todays_dollars};
        append_projection_object(out, *plans[i].nominal, "    ", parts);
    }
    out += "\n  ],\n  \"differences\": [";
    // Starts at 1, as the baseline has no difference from itself; a single plan gives an empty
    // array.
    for (std::size_t i = 1; i < plans.size(); ++i) {
        out += i == 1 ? "\n    " : ",\n    ";
        json_object entry(out);
        entry.text_field("name", plans[i].name);
        append_differences(entry, *plans.front().nominal, *plans[i].nominal);
        if (inflation_percent)
            entry.nested("todays_dollars", [&](std::string& o) {
                json_object deflated(o);
                append_differences(deflated, *plans.front().todays_dollars, *plans[i].todays_dollars);
            });
    }
    out += plans.size() > 1 ? "\n  ]\n}\n" : "]\n}\n";
    return out;
}

} // namespace corvantis::cli
