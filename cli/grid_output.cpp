#include "cli/grid_output.h"

#include "cli/json_writer.h"
#include "engine/format.h"
#include "engine/numeric.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"
#include "files/grid_csv.h"

#include <algorithm>

namespace corvantis::cli {

namespace {

// The shortest text of a double is at most 24 characters, and a comma and a space part the cells.
constexpr std::size_t json_cell_bytes = 26;
// "$41,820.74 ✓" and the two spaces before it; a larger figure only makes the buffer grow once more.
constexpr std::size_t text_cell_bytes = 20;
// "false" and the comma and space before the next.
constexpr std::size_t json_lasts_bytes = 7;

// After the figure of a cell whose desired withdrawal lasts.
const std::string text_mark = std::string(" ") + lasts_mark;

std::string title(const grid_request& r) {
    std::string out = facts_of(r.figure).label;
    if (r.inflation_percent)
        out += ' ' + todays_dollars_phrase(*r.inflation_percent);
    return out + '\n';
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

grid_writer::grid_writer(const sensitivity_grid& grid, output_format format) : grid_(grid), format_(format) {
    switch (format_) {
    case output_format::text:
        start_text();
        break;
    case output_format::json:
        start_json();
        break;
    case output_format::csv:
        out_ = grid_csv_header(grid_);
        break;
    }
}

void grid_writer::start_text() {
    const grid_request& r = grid_.request();
    table_.reserve((grid_.row_count() + 1) * (grid_.column_count() + 1) * text_cell_bytes,
                   (grid_.row_count() + 1) * (grid_.column_count() + 1));
    std::string corner = axis_label(r.rows.field);
    if (r.columns)
        corner += std::string(" \\ ") + axis_label(r.columns->field);
    table_.add(corner);
    if (!r.columns)
        table_.add(facts_of(r.figure).label);
    for (const std::string& text : grid_.column_texts())
        table_.add(reformat_entry_text(text));
    table_.end_row();
}

void grid_writer::start_json() {
    const grid_request& r = grid_.request();
    out_.reserve(grid_.row_count() * (grid_.column_count() * json_cell_bytes + 8) +
                 (grid_.row_texts().size() + grid_.column_texts().size()) * json_cell_bytes + 256);
    out_ += "{\n  \"figure\": \"";
    out_ += facts_of(r.figure).key;
    out_ += "\",\n  \"rows\": ";
    append_axis(out_, r.rows.field, grid_.row_texts());
    out_ += ",\n  \"columns\": ";
    if (r.columns)
        append_axis(out_, r.columns->field, grid_.column_texts());
    else
        out_ += "null";
    out_ += ",\n  \"cells\": [";
    json_lasts_.reserve(grid_.row_count() * (grid_.column_count() * json_lasts_bytes + 8));
}

void grid_writer::add_rows(std::size_t first_row, const grid_results& rows) {
    for (const grid_cell& cell : rows.cells) {
        if (std::holds_alternative<double>(cell))
            any_figure_ = true;
        else if (std::find(refusals_.begin(), refusals_.end(), std::get<std::string>(cell)) ==
                 refusals_.end())
            refusals_.push_back(std::get<std::string>(cell));
    }
    switch (format_) {
    case output_format::text:
        add_text_rows(first_row, rows);
        break;
    case output_format::json:
        add_json_rows(first_row, rows);
        break;
    case output_format::csv:
        append_grid_csv_rows(out_, grid_, first_row, rows.cells);
        break;
    }
}

void grid_writer::add_text_rows(std::size_t first_row, const grid_results& rows) {
    const std::size_t columns = grid_.column_count();
    const plan_figure figure = grid_.request().figure;
    for (std::size_t at = 0; at < rows.cells.size(); at += columns) {
        table_.add(reformat_entry_text(grid_.row_texts()[first_row + at / columns]));
        for (std::size_t i = at; i < at + columns; ++i)
            table_.add_written([&](std::string& out) {
                append_grid_cell_text(out, figure, rows.cells[i]);
                if (rows.lasts[i] && std::holds_alternative<double>(rows.cells[i]))
                    out += text_mark;
            });
        table_.end_row();
    }
}

void grid_writer::add_json_rows(std::size_t first_row, const grid_results& rows) {
    const std::size_t columns = grid_.column_count();
    for (std::size_t at = 0; at < rows.cells.size(); at += columns) {
        const char* row_start = first_row == 0 && at == 0 ? "\n    [" : ",\n    [";
        out_ += row_start;
        json_lasts_ += row_start;
        for (std::size_t i = at; i < at + columns; ++i) {
            const char* gap = i == at ? "" : ", ";
            out_ += gap;
            json_lasts_ += gap;
            append_cell(out_, rows.cells[i]);
            json_lasts_ += !std::holds_alternative<double>(rows.cells[i]) ? "null"
                           : rows.lasts[i]                                ? "true"
                                                                          : "false";
        }
        out_ += ']';
        json_lasts_ += ']';
    }
}

const std::string& grid_writer::first_refusal() const {
    static const std::string none;
    return refusals_.empty() ? none : refusals_.front();
}

std::string grid_writer::finish() {
    switch (format_) {
    case output_format::text:
        out_ = title(grid_.request()) + '\n';
        table_.append_to(out_, later_columns::flush_right, text_mark);
        out_ += '\n';
        for (const std::string& message : refusals_)
            out_ += std::string(refused_cell_text) + ' ' + message + '\n';
        out_ += lasts_key(lasts_shown::mark);
        out_ += '\n';
        break;
    case output_format::json:
        out_ += "\n  ],\n  \"desired_lasts\": [";
        out_ += json_lasts_;
        out_ += "\n  ]\n}\n";
        break;
    case output_format::csv:
        append_grid_csv_end(out_, grid_);
        break;
    }
    return std::move(out_);
}

} // namespace corvantis::cli
