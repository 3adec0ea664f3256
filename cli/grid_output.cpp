/*
 * Writes a grid in three phases. The constructor prepares the opening and one written_row per row
 * of the grid, write_row fills the row it is given, and finish joins the rows by index. Since
 * write_row changes nothing but its own element of rows_, which is never resized, the threads need
 * no lock and the order they finish in does not show in the output. any_figure, first_refusal and
 * finish read every row, so they must wait until all writing is done.
 */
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

std::string title(const grid_request& r) {
    std::string out = facts_of(r.figure).label;
    if (r.inflation_percent)
        out += ' ' + todays_dollars_phrase(*r.inflation_percent);
    return out + '\n';
}

// The values go out as JSON strings, not numbers, so they keep the form they were typed in.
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

grid_writer::grid_writer(const sensitivity_grid& grid, output_format format)
    : grid_(grid), format_(format), rows_(grid.row_count()) {
    // Here rather than in the threads that write the rows, each of which would take an arena of its own.
    const std::size_t cells = grid_.column_count() + 1;
    // For 10 columns `cells` is 11, so a JSON row reserves 11 * 26 + 8 = 294 bytes of cells and 11
    // * 7 + 8 = 85 of marks. These are estimates: a longer row, such as one with refusal messages,
    // still fits by growing.
    for (written_row& row : rows_) {
        if (format_ == output_format::text) {
            row.cells.reserve(cells * text_cell_bytes, cells, 1);
            continue;
        }
        row.text.reserve(cells * json_cell_bytes + 8);
        if (format_ == output_format::json)
            row.lasts.reserve(cells * json_lasts_bytes + 8);
    }
    switch (format_) {
    case output_format::text:
        // The header goes to table_ and not to out_, because finish lays it out together with the
        // rows' tables.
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
    // Leaves room for the rows that finish appends, not only for the opening. 21 rows by 11
    // columns give 21 * (11 * 26 + 8) + (21 + 11) * 26 + 256 = 7,262 bytes.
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
    // The array stays open: each row brings its own brackets and leading comma, and finish closes
    // it.
    out_ += ",\n  \"cells\": [";
}

void grid_writer::write_row(std::size_t row, std::span<const cell_outcome> cells) {
    // The index is not checked, so `row` must be below the grid's row count.
    written_row& written = rows_[row];
    // A message met twice in the row is kept once; repeats between rows are left for finish, as
    // looking at other rows here would race with their writers.
    for (const cell_outcome& out : cells) {
        if (std::holds_alternative<double>(out.cell))
            written.any_figure = true;
        else if (std::find(written.refusals.begin(), written.refusals.end(),
                           std::get<std::string>(out.cell)) == written.refusals.end())
            written.refusals.push_back(std::get<std::string>(out.cell));
    }
    switch (format_) {
    case output_format::text:
        write_text_row(row, cells, written.cells);
        break;
    case output_format::json:
        write_json_row(row, cells, written);
        break;
    case output_format::csv:
        append_grid_csv_row(written.text, grid_, row, cells);
        break;
    }
}

void grid_writer::write_text_row(std::size_t row, std::span<const cell_outcome> cells,
                                 text_table& out) const {
    const plan_figure figure = grid_.request().figure;
    out.add(reformat_entry_text(grid_.row_texts()[row]));
    // The mark needs a figure to follow, so a refused cell gets none whatever its desired_lasts
    // says.
    for (const cell_outcome& cell : cells)
        out.add_written([&](std::string& text) {
            append_grid_cell_text(text, figure, cell.cell);
            if (cell.desired_lasts && std::holds_alternative<double>(cell.cell))
                text += lasts_suffix;
        });
    out.end_row();
}

void grid_writer::write_json_row(std::size_t row, std::span<const cell_outcome> cells,
                                 written_row& out) const {
    // The comma depends on the row's index, not on what is already written, so rows finished in
    // any order still join into a valid array.
    const char* row_start = row == 0 ? "\n    [" : ",\n    [";
    out.text += row_start;
    out.lasts += row_start;
    // Both arrays grow in step, one entry per cell: a figure of 41820.74 that lasts, then a
    // refused cell, give [41820.74, {"error": "..."}] and [true, null].
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const char* gap = column == 0 ? "" : ", ";
        out.text += gap;
        out.lasts += gap;
        append_cell(out.text, cells[column].cell);
        out.lasts += !std::holds_alternative<double>(cells[column].cell) ? "null"
                     : cells[column].desired_lasts                       ? "true"
                                                                         : "false";
    }
    out.text += ']';
    out.lasts += ']';
}

bool grid_writer::any_figure() const {
    return std::any_of(rows_.begin(), rows_.end(), [](const written_row& row) { return row.any_figure; });
}

const std::string& grid_writer::first_refusal() const {
    // Static, so that the reference returned when no cell was refused outlives the call.
    static const std::string none;
    for (const written_row& row : rows_)
        if (!row.refusals.empty())
            return row.refusals.front();
    return none;
}

// Merges the rows' messages in row order, keeping the first of each: rows with A, B and B, C give
// A, B, C.
std::string grid_writer::finish() {
    std::vector<std::string> refusals;
    for (const written_row& row : rows_)
        for (const std::string& message : row.refusals)
            if (std::find(refusals.begin(), refusals.end(), message) == refusals.end())
                refusals.push_back(message);
    switch (format_) {
    case output_format::text: {
        std::vector<const text_table*> tables{&table_};
        for (const written_row& row : rows_)
            tables.push_back(&row.cells);
        out_ = title(grid_.request()) + '\n';
        append_tables(out_, tables, later_columns::flush_right, lasts_suffix);
        out_ += '\n';
        for (const std::string& message : refusals)
            out_ += std::string(refused_cell_text) + ' ' + message + '\n';
        out_ += lasts_key(lasts_shown::mark);
        out_ += '\n';
        break;
    }
    case output_format::json:
        // All cells come before any mark, since they are two separate arrays; this is why each row
        // keeps two texts.
        for (const written_row& row : rows_)
            out_ += row.text;
        out_ += "\n  ],\n  \"desired_lasts\": [";
        for (const written_row& row : rows_)
            out_ += row.lasts;
        out_ += "\n  ]\n}\n";
        break;
    case output_format::csv:
        for (const written_row& row : rows_)
            out_ += row.text;
        append_grid_csv_end(out_, grid_);
        break;
    }
    // Returning a member would copy it, so it is moved out; that leaves out_ unspecified, and
    // finish can be called only once.
    return std::move(out_);
}

} // namespace corvantis::cli
