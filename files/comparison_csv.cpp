/*
 * Turns a set of plans into CSV text with one row per figure and one column per plan, and saves
 * it. comparison_csv builds the text in a single string, passing each row to append_row with a
 * small function that writes one plan's cell. Plan names and labels go through csv_name_cell,
 * while keys and values are written bare. export_comparison then hands the finished bytes to the
 * atomic writer.
 */
#include "files/comparison_csv.h"

#include "engine/comparison.h"
#include "engine/form_fields.h"
#include "engine/format.h"
#include "engine/plan_figures.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"
#include "files/atomic_write.h"
#include "files/plan_file.h"

#include <QByteArray>

namespace corvantis {
namespace {

// One row: its key and its label as the window shows it, then one cell per plan.
template <typename Cell>
void append_row(std::string& out, std::string_view name, std::string_view label,
                std::span<const compared_plan> plans, Cell cell) {
    // The name is written without quoting, so a key must hold no comma, quote or line end.
    out += name;
    out += ',';
    out += csv_name_cell(label);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        // The comma comes before the cell is written, so a cell function that appends nothing
        // still leaves an empty cell and the columns stay aligned.
        out += ',';
        cell(out, plans[i].figures, i);
    }
    out += '\n';
}

} // namespace

std::string csv_name_cell(std::string_view name) {
    std::string cell;
    // Only the first character is tested, and before any quoting: =A,B becomes '=A,B and then
    // "'=A,B".
    if (!name.empty() && std::string_view("=+-@\t\r").find(name.front()) != std::string_view::npos)
        cell += '\'';
    cell += name;
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        quoted += c;
        // A quote inside a quoted cell is doubled, so 5" pipe is written as "5"" pipe".
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::string comparison_csv(std::span<const compared_plan> plans, std::optional<double> inflation_percent) {
    std::string out = "figure,label";
    for (const compared_plan& plan : plans)
        out += ',' + csv_name_cell(plan.name);
    out += '\n';
    for (const field_facts& field : form_fields)
        append_row(
            out, field.key, field.label, plans,
            [&](std::string& o, const headline_figures& f, std::size_t) { o += input_text(f, field.field); });
    append_row(out, plan_derisk_key, do_not_derisk_label(), plans,
               [](std::string& o, const headline_figures& f, std::size_t) {
                   o += f.do_not_derisk ? "true" : "false";
               });
    for (const figure_facts& figure : plan_figures)
        append_row(out, figure.key, figure.label, plans,
                   [&](std::string& o, const headline_figures& f, std::size_t) {
                       append_shortest(o, figure_value(f, figure.figure));
                   });
    // Each later plan's difference from the first, as the window shows it under the figure; the first plan's
    // cells are empty.
    if (plans.size() > 1)
        for (const figure_facts& figure : plan_figures)
            append_row(out, std::string(figure.key) + "_difference",
                       std::string(figure.label) + ": difference from " + plans.front().name, plans,
                       [&](std::string& o, const headline_figures& f, std::size_t i) {
                           if (i > 0)
                               append_shortest(
                                   o, figure_difference_of(figure.figure, plans.front().figures, f).amount);
                       });
    // The row is written for nominal figures too, with empty cells, so the set of rows doesn't
    // depend on the rate.
    append_row(out, todays_dollars_inflation_key, inflation_label, plans,
               [&](std::string& o, const headline_figures&, std::size_t) {
                   if (inflation_percent)
                       append_shortest(o, *inflation_percent);
               });
    return out;
}

QString export_comparison(const QString& path, std::span<const compared_plan> plans,
                          std::optional<double> inflation_percent) {
    const std::string csv = comparison_csv(plans, inflation_percent);
    // fromRawData doesn't copy the text, so csv has to stay alive and unchanged until the write
    // returns.
    return write_atomically(path, QByteArray::fromRawData(csv.data(), static_cast<qsizetype>(csv.size())));
}

} // namespace corvantis
