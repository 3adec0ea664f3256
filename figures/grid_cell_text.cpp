#include "figures/grid_cell_text.h"

#include "engine/format.h"

#include <cstdint>

namespace corvantis {

std::string grid_figure_text(plan_figure figure, double value) {
    if (facts_of(figure).unit == figure_unit::money)
        return format_money(value);
    // A count of rows, which a double holds exactly and which is never negative.
    const auto years = static_cast<std::int64_t>(value);
    return group_thousands(format_whole(years)) + (years == 1 ? " year" : " years");
}

std::string grid_cell_text(plan_figure figure, const grid_cell& cell) {
    if (const auto* value = std::get_if<double>(&cell))
        return grid_figure_text(figure, *value);
    return refused_cell_text;
}

} // namespace corvantis
