#include "cli/grid_output.h"

#include "cli/outputs.h"
#include "engine/format.h"
#include "engine/numeric.h"
#include "figures/grid_cell_text.h"

#include <algorithm>
#include <vector>

namespace corvantis::cli {

namespace {

using text_table = std::vector<std::vector<std::string>>;

// Columns on a terminal: UTF-8 continuation bytes take none, and every character here takes one.
std::size_t display_width(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string title(const grid_request& r) {
    std::string out = facts_of(r.figure).label;
    if (r.inflation_percent)
        out += " in today's dollars at " + format_shortest(*r.inflation_percent) + " % inflation";
    return out + '\n';
}

text_table table_of(const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    const grid_request& r = grid.request();
    text_table table(grid.row_count() + 1);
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

// The first column flush left, the figures flush right, two spaces between.
std::string aligned(const text_table& table) {
    std::vector<std::size_t> widths(table[0].size(), 0);
    for (const auto& line : table)
        for (std::size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], display_width(line[i]));
    std::string out;
    for (const auto& line : table) {
        std::string text;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::string pad(widths[i] - display_width(line[i]), ' ');
            text += i == 0 ? line[i] + pad : "  " + pad + line[i];
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + '\n';
    }
    return out;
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

// A UTF-8 text as a JSON string: quotes, backslashes and control characters escaped.
void append_json_string(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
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
    return title(grid.request()) + '\n' + aligned(table_of(grid, cells)) + refusals(cells);
}

std::string grid_json(const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    const grid_request& r = grid.request();
    std::string out = "{\n  \"figure\": \"";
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
    return out + "\n  ]\n}\n";
}

} // namespace corvantis::cli
