#include "files/grid_csv.h"

#include "engine/format.h"
#include "engine/todays_dollars.h"
#include "files/atomic_write.h"

#include <QByteArray>

namespace corvantis {

namespace {

// A value a little over the shortest text of a double and its comma.
constexpr std::size_t typical_cell_bytes = 20;

const char* key_of(form_field field) {
    return facts_of(field).key;
}

// A row's line, from its cells as cell_of gives them.
template <class cell, class cell_getter>
void append_row(std::string& out, const std::string& row_text, std::span<const cell> cells,
                const cell_getter& cell_of) {
    out += row_text;
    for (const auto& each : cells) {
        out += ',';
        if (const auto* value = std::get_if<double>(&cell_of(each)))
            append_shortest(out, *value);
    }
    out += '\n';
}

} // namespace

std::string grid_csv_header(const sensitivity_grid& grid) {
    const grid_request& r = grid.request();
    std::string out;
    // Room for the whole file, so that the rows added later never move it.
    out.reserve((grid.row_count() + 1) * (grid.column_count() + 1) * typical_cell_bytes + 64);
    out += key_of(r.rows.field);
    if (!r.columns) {
        out += ',';
        out += facts_of(r.figure).key;
    } else {
        // The corner names the figure too, so that a file read alone says what its cells hold.
        out += '\\';
        out += key_of(r.columns->field);
        out += ": ";
        out += facts_of(r.figure).key;
        for (const std::string& text : grid.column_texts()) {
            out += ',';
            out += text;
        }
    }
    out += '\n';
    return out;
}

void append_grid_csv_row(std::string& out, const sensitivity_grid& grid, std::size_t row,
                         std::span<const cell_outcome> cells) {
    append_row(out, grid.row_texts()[row], cells,
               [](const cell_outcome& out) -> const grid_cell& { return out.cell; });
}

void append_grid_csv_end(std::string& out, const sensitivity_grid& grid) {
    out += todays_dollars_inflation_key;
    out += ',';
    if (const std::optional<double>& rate = grid.request().inflation_percent)
        append_shortest(out, *rate);
    // As wide as the header, so that every line has as many fields.
    if (grid.request().columns)
        out.append(grid.column_count() - 1, ',');
    out += '\n';
}

std::string grid_csv(const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    std::string out = grid_csv_header(grid);
    const std::size_t columns = grid.column_count();
    for (std::size_t row = 0; row * columns < cells.size(); ++row)
        append_row(out, grid.row_texts()[row], cells.subspan(row * columns, columns),
                   [](const grid_cell& cell) -> const grid_cell& { return cell; });
    append_grid_csv_end(out, grid);
    return out;
}

QString export_grid(const QString& path, const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    const std::string csv = grid_csv(grid, cells);
    return write_atomically(path, QByteArray::fromRawData(csv.data(), static_cast<qsizetype>(csv.size())));
}

} // namespace corvantis
