/*
 * Writes one projection as headline text or as a JSON object. append_projection_object does the
 * JSON work, and projection_json wraps it with a reserved buffer and a final line end. The outer
 * object, its arrays and the nested objects all append to one string, so a value must be complete
 * before the next member starts; the closing braces come from the destructors of the writers,
 * which makes their scopes part of the output format.
 */
#include "cli/outputs.h"

#include "engine/form_fields.h"
#include "engine/format.h"
#include "engine/plan_figures.h"
#include "figures/metrics.h"
#include "figures/target_ages.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvantis::cli {

namespace {

// The figures in the table's order, the taxable fraction after Max Annual Dist. A plan in today's dollars
// repeats only the money figures, under the same names: deflating keeps the count of years and the fraction.
void write_figures(json_members& members, const projection& p, bool deflated) {
    for (const figure_facts& facts : plan_figures) {
        // A row without an amount must have a count, since count is then followed without a test
        // of its own.
        if (facts.amount)
            members.number(facts.key, p.*facts.amount);
        else if (!deflated)
            members.whole(facts.key, p.*facts.count);
        if (!deflated && facts.figure == plan_figure::max_annual_distribution)
            members.number("taxable_fraction", p.taxable_fraction);
    }
}

// out must be the very string members writes to: members adds the brackets and indents, while the
// lambdas append the rows directly.
void write_schedules(std::string& out, json_members& members, const projection& p) {
    members.array("max_distribution_results", p.max_distribution_results, [&out](const auto& entry) {
        // The temporary object dies at the end of this statement and writes its closing brace
        // then, before the array adds a comma or bracket.
        json_object(out).field("year", entry.year).field("balance", entry.balance);
    });
    members.array("desired_results", p.desired_results, [&out](const desired_row& row) {
        json_object(out)
            .field("yr", row.year)
            .field("age", row.age)
            .field("pre_tax", row.pre_tax)
            .field("tax_year", row.tax_year)
            .field("cum_tax", row.cumulative_tax)
            .field("net_dist", row.net_distribution)
            .field("balance_after", row.balance_after);
    });
}

void write_todays_dollars(std::string& out, json_members& members, const deflated_figures& deflated) {
    members.key("todays_dollars");
    // json_members keeps just a view of its indent, so the text needs a named string, declared
    // before inner so that it outlives the destructor that writes it.
    const std::string indent = members.member_indent();
    json_members inner(out, indent);
    inner.number("inflation_percent", deflated.inflation_percent);
    write_figures(inner, *deflated.figures, true);
    write_schedules(out, inner, *deflated.figures);
}

} // namespace

void append_inputs_object(std::string& out, const projection_inputs& p) {
    json_object inputs(out);
    for (const field_facts& f : form_fields) {
        if (is_whole_number_field(f.field))
            inputs.field(f.key, whole_input_value(p, f.field));
        else
            inputs.field(f.key, input_value(p, f.field));
    }
    inputs.field("do_not_derisk", p.do_not_derisk);
}

std::string headline_text(const projection& p) {
    std::string out;
    for (const metric_cell& cell : metric_cells(p)) {
        out += cell.label;
        out += ' ';
        out += cell.value;
        out += '\n';
    }
    out += desired_outcome_line(p);
    out += '\n';
    return out;
}

std::string projection_json(const projection& p, const plan_object_parts& parts) {
    // Room for the longest number text in every place, so a long schedule is never copied as it grows.
    constexpr std::size_t header_bytes = 2048;
    constexpr std::size_t max_entry_bytes = 64;
    constexpr std::size_t desired_row_bytes = 256;
    const std::size_t copies = parts.todays_dollars ? 2 : 1;
    std::string out;
    // With 30 entries in each schedule this reserves 2048 + 30 * 64 + 30 * 256 = 11648 bytes, and
    // 23296 with today's dollars.
    out.reserve(copies * (header_bytes + p.max_distribution_results.size() * max_entry_bytes +
                          p.desired_results.size() * desired_row_bytes));
    append_projection_object(out, p, "", parts);
    out += '\n';
    return out;
}

void append_projection_object(std::string& out, const projection& p, std::string_view indent,
                              const plan_object_parts& parts) {
    // Its destructor writes the closing brace on return, so a caller can append a line end or a
    // comma right after the call.
    json_members members(out, indent);
    if (parts.name)
        append_json_string(members.key("name"), *parts.name);
    append_inputs_object(members.key("inputs"), p);
    members.whole("years", p.years);
    members.number("growth_rate", p.growth_rate);
    members.number("tax_rate", p.tax_rate);
    members.number("distribution_growth_rate", p.distribution_growth_rate);
    write_figures(members, p, false);
    write_schedules(out, members, p);
    members.array("target_ages", target_age_values(p), [&out](const target_age_amounts& row) {
        json_object(out)
            .field("age", row.age)
            .field("gross_gains", row.gross_gains)
            .field("gross_taxation", row.gross_taxation);
    });
    if (parts.todays_dollars)
        write_todays_dollars(out, members, *parts.todays_dollars);
}

} // namespace corvantis::cli
