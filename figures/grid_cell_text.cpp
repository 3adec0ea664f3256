/*
 * Turns one grid cell into text. Both functions that return a string start an empty one and pass
 * it to append_grid_cell_text, which alone decides the wording: the mark of a refusal, dollars, or
 * a grouped count of years.
 */
#include "figures/grid_cell_text.h"

#include "engine/format.h"
#include "figures/metrics.h"

#include <cstdint>

namespace corvantis {

std::string grid_figure_text(plan_figure figure, double value) {
    std::string text;
    // The double becomes a grid_cell holding a value, so no refusal can appear.
    append_grid_cell_text(text, figure, value);
    return text;
}

std::string grid_cell_text(plan_figure figure, const grid_cell& cell) {
    std::string text;
    append_grid_cell_text(text, figure, cell);
    return text;
}

void append_grid_cell_text(std::string& out, plan_figure figure, const grid_cell& cell) {
    const auto* value = std::get_if<double>(&cell);
    if (value == nullptr) {
        out += refused_cell_text;
        return;
    }
    if (facts_of(figure).unit == figure_unit::money) {
        append_money(out, *value);
        return;
    }
    // A count of rows, which a double holds exactly and which is never negative.
    const auto years = static_cast<std::int64_t>(*value);
    append_grouped(out, format_whole(years));
    out += years_unit(years);
}

} // namespace corvantis
