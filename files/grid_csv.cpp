#include "files/grid_csv.h"

#include "engine/format.h"
#include "files/atomic_write.h"

#include <QByteArray>

namespace corvantis {

namespace {

constexpr const char* inflation_row = "todays_dollars_inflation_percent";

// A value a little over the shortest text of a double and its comma.
constexpr std::size_t typical_cell_bytes = 20;

const char* key_of(form_field field) {
    return facts_of(field).key;
}

std::string header(const sensitivity_grid& grid) {
    const grid_request& r = grid.request();
    std::string out = key_of(r.rows.field);
    if (!r.columns)
        return out + ',' + facts_of(r.figure).key + '\n';
    out += '\\';
    out += key_of(r.columns->field);
    for (const std::string& text : grid.column_texts())
        out += ',' + text;
    return out + '\n';
}

} // namespace

std::string grid_csv(const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    std::string out = header(grid);
    out.reserve(out.size() + grid.row_count() * (grid.column_count() + 1) * typical_cell_bytes + 64);
    const std::size_t columns = grid.column_count();
    for (std::size_t row = 0; row < grid.row_count(); ++row) {
        out += grid.row_texts()[row];
        for (std::size_t column = 0; column < columns; ++column) {
            out += ',';
            if (const auto* value = std::get_if<double>(&cells[row * columns + column]))
                append_shortest(out, *value);
        }
        out += '\n';
    }
    out += inflation_row;
    out += ',';
    if (const std::optional<double>& rate = grid.request().inflation_percent)
        append_shortest(out, *rate);
    out += '\n';
    return out;
}

QString export_grid(const QString& path, const sensitivity_grid& grid, std::span<const grid_cell> cells) {
    const std::string csv = grid_csv(grid, cells);
    return write_atomically(path, QByteArray::fromRawData(csv.data(), static_cast<qsizetype>(csv.size())));
}

} // namespace corvantis
