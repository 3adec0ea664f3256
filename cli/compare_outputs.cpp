#include "cli/compare_outputs.h"

#include "cli/json_writer.h"
#include "cli/outputs.h"
#include "engine/comparison.h"
#include "engine/plan_figures.h"
#include "figures/comparison_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace corvantis::cli {
namespace {

// Characters, not bytes: "−" and "—" take three bytes of UTF-8 and one place on a terminal.
std::size_t display_width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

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

// Rows of cells, each column padded to its widest cell but the last, which ends the line.
std::string aligned(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], display_width(row[i]));
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size())
                line.append(widths[i] - display_width(row[i]) + 2, ' ');
        }
        out += line.substr(0, line.find_last_not_of(' ') + 1) + '\n';
    }
    return out;
}

void append_differences(json_object& entry, const headline_figures& first, const headline_figures& plan) {
    for (const figure_facts& facts : plan_figures)
        entry.field(facts.key, figure_difference_of(facts.figure, first, plan).amount);
}

} // namespace

std::string todays_dollars_heading(double inflation_percent) {
    return "Money figures " + todays_dollars_phrase(inflation_percent) + ".\n";
}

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
        for (std::size_t i = 0; i < plans.size(); ++i)
            row.push_back(cell_text(plans.front().figures, plans[i].figures, facts.figure, i > 0));
    }
    return aligned(rows);
}

std::string comparison_json(std::span<const compared_projection> plans,
                            std::optional<double> inflation_percent) {
    std::string out = "{\n  \"plans\": [";
    for (std::size_t i = 0; i < plans.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        plan_object_parts parts{.name = plans[i].name, .todays_dollars = std::nullopt};
        if (inflation_percent)
            parts.todays_dollars = deflated_figures{*inflation_percent, &*plans[i].todays_dollars};
        append_projection_object(out, *plans[i].nominal, "    ", parts);
    }
    out += "\n  ],\n  \"differences\": [";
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
