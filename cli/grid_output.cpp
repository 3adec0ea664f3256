#include "cli/grid_output.h"

#include "cli/json_writer.h"
#include "cli/text_table.h"
#include "engine/format.h"
#include "engine/numeric.h"
#include "figures/grid_cell_text.h"

#include <algorithm>
#include <vector>

namespace corvantis::cli {

namespace {

std::string title(const grid_request& r) {
    std::string out = facts_of(r.figure).label;
    if (r.inflation_percent)
        out += " in today's dollars at " + format_shortest(*r.inflation_percent) + " % inflation";
    return out + '\n';
}

std::vector<std::vector<std::string>> table_of(const sensitivity_grid& grid,
                                               std::span<const grid_cell> cells) {
    const grid_request& r = grid.request();
    std::vector<std::vector<std::string>> table(grid.row_count() + 1);
    std::string corner = field_label(r.rows.field);
    if (r.columns)
        corner += std::string(" \\ ") + field_label(r.columns->field);
    table[0].push_back(corner);
    if (!r.columns)
        table[0].emplace_back(facts_of(r.figure).label);
    for (const std::string& text : grid.column_texts())
        table[0].push_back(reformat_entry_text(text));
    for (std::size_t row = 0; row < grid.row_count(); ++row) {
        table[row + 1].push_back(reformat_entry_text(grid.row_texts()[row]));
        for (std::size_t column = 0; column < grid.column_count(); ++column)
            table[row + 1].push_back(grid_cell_text(r.figure, cells[row * grid.column_count() + column]));
    }
    return table;
}

std::string refusals(std::span<const grid_cell> cells) {
    std::vector<std::string> seen;
    for (const grid_cell& cell : cells)
        if (const auto* message = std::get_if<std::string>(&cell))
            if (std::find(seen.begin(), seen.end(), *message) == seen.end())
                seen.push_back(*message);
    std::string out;
    for (const std::string& message : seen)
        out += std::string(refused_cell_text) + ' ' + message + '\n';
    return out.empty() ? out : '\n' + out;
}

void append_axis(std::string& out, form_field field, const std::vector<std::string>& values) {
    out += "{\"field\": \"";
    out += facts_of(field).key;
    out += "\", \"values\": [";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += i == 0 ? "" : ", ";
        append_json_string(out, values[i]);
    }
    out += "]}";
}

void append_cell(std::string& out, const grid_cell& cell) {
    if (const auto* value = std::get_if<double>(&cell)) {
        append_json_number(out, *value);
        return;
    }
    out += "{\"error\": ";
    append_json_string(out, std::get<std::string>(cell));
    out += '}';
}

} // namespace

std::string grid_text(const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    std::string out = title(grid.request()) + '\n';
    append_aligned_columns(out, table_of(grid, cells), later_columns::flush_right);
    out += refusals(cells);
    return out;
}

std::string grid_json(const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    const grid_request& r = grid.request();
    // The shortest text of a double is at most 24 characters, and a comma and a space part the cells.
    constexpr std::size_t cell_bytes = 26;
    std::string out;
    out.reserve(grid.row_count() * (grid.column_count() * cell_bytes + 8) +
                (grid.row_texts().size() + grid.column_texts().size()) * cell_bytes + 256);
    out += "{\n  \"figure\": \"";
    out += facts_of(r.figure).key;
    out += "\",\n  \"rows\": ";
    append_axis(out, r.rows.field, grid.row_texts());
    out += ",\n  \"columns\": ";
    if (r.columns)
        append_axis(out, r.columns->field, grid.column_texts());
    else
        out += "null";
    out += ",\n  \"cells\": [";
    for (std::size_t row = 0; row < grid.row_count(); ++row) {
        out += row == 0 ? "\n    [" : ",\n    [";
        for (std::size_t column = 0; column < grid.column_count(); ++column) {
            out += column == 0 ? "" : ", ";
            append_cell(out, cells[row * grid.column_count() + column]);
        }
        out += ']';
    }
    out += "\n  ]\n}\n";
    return out;
}

} // namespace corvantis::cli
