/*
 * Builds the starting ranges and the texts for a sensitivity grid's axes and cells. default_axis
 * picks a range by the kind of field. field_value_phrase joins a bare label, a value and its unit,
 * and words_of_cell sets those phrases beside a figure from grid_figure_text. own_cell finds the
 * plan's own row and column by comparing texts, not numbers.
 */
#include "figures/grid_texts.h"

#include "engine/format.h"
#include "engine/numeric.h"
#include "figures/grid_cell_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace corvantis {

namespace {

// The largest of 1, 2 and 5 times a power of ten that is at most x.
double round_step_below(double x) {
    // x must be above 0 for the logarithm. For 7500 the power is 1000, and 5 is tried before 2, so
    // 5000 is returned rather than 2000.
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (const double m : {5.0, 2.0})
        if (m * power <= x)
            return m * power;
    return power;
}

grid_axis money_axis(form_field field, double value) {
    const double magnitude = std::fabs(value);
    // A zero amount has no logarithm, so it takes a step of 1000, and since below is then 0 the
    // axis runs from 0 to 4000. For 30,000 a quarter is 7500, the step 5000, and the axis runs
    // from 20,000 to 40,000.
    const double step =
        magnitude > 0.0 && std::isfinite(magnitude / 4.0) ? round_step_below(magnitude / 4.0) : 1000.0;
    // Two steps below the plan's amount, but no lower than 0 when the amount is not.
    const double below = value >= 0.0 ? std::min(2.0, std::floor(value / step)) : 2.0;
    const double from = value - below * step;
    return grid_axis::of(field, from, from + 4.0 * step, step);
}

// The label without its parenthesised unit: "Assumed Growth (%)" is "Assumed Growth".
std::string_view bare_label(form_field field) {
    const std::string_view label = field_label(field);
    const auto open = label.find(" (");
    return open == std::string_view::npos ? label : label.substr(0, open);
}

} // namespace

std::string axis_label(form_field field) {
    const std::string label = field_label(field);
    return field == form_field::growth ? label + " while saving" : label;
}

grid_axis default_axis(form_field field, const projection_inputs& inputs) {
    const double value = input_value(inputs, field);
    switch (facts_of(field).kind) {
    case field_kind::percent:
        return grid_axis::of(field, value - 2.0, value + 2.0, 0.5);
    case field_kind::whole:
        return grid_axis::of(field, value - 3.0, value + 3.0, 1.0);
    case field_kind::money:
        return money_axis(field, value);
    }
    return grid_axis::of(field, value, value, 1.0);
}

std::string axis_box_text(form_field field, double value) {
    return reformat_entry_text(value_text(field, value));
}

std::string field_value_phrase(form_field field, const std::string& shown) {
    std::string phrase(bare_label(field));
    if (facts_of(field).kind == field_kind::money)
        return phrase + " $" + shown;
    // The unit follows from shown as text, so only exactly "1" gives the singular year. Other
    // whole-number fields, such as End Age, get no unit.
    phrase += ' ' + shown;
    if (facts_of(field).kind == field_kind::percent)
        phrase += " %";
    else if (field == form_field::distribution_years)
        phrase += shown == "1" ? " year" : " years";
    return phrase;
}

// column is read only when the request has a column axis. desired_lasts is taken over only
// together with a figure, so a refused or still computing cell cannot carry the mark, whatever the
// caller passes.
cell_words words_of_cell(const sensitivity_grid& grid, std::size_t row, std::size_t column,
                         const grid_cell* cell, bool desired_lasts) {
    const grid_request& request = grid.request();
    cell_words words;
    words.place = field_value_phrase(request.rows.field, reformat_entry_text(grid.row_texts()[row]));
    if (request.columns)
        words.place += ", " + field_value_phrase(request.columns->field,
                                                 reformat_entry_text(grid.column_texts()[column]));
    words.figure = facts_of(request.figure).label;
    if (cell == nullptr)
        words.figure += " computing";
    else if (const double* value = std::get_if<double>(cell)) {
        words.figure += ' ' + grid_figure_text(request.figure, *value);
        words.lasts = desired_lasts;
    } else
        words.figure += " not available";
    return words;
}

std::size_t own_index(const std::vector<std::string>& axis_texts, const std::string& own_text) {
    // The first match wins; with no match std::find returns the end, whose distance is the size.
    return static_cast<std::size_t>(std::find(axis_texts.begin(), axis_texts.end(), own_text) -
                                    axis_texts.begin());
}

cell_place own_cell(const sensitivity_grid& grid) {
    const grid_request& request = grid.request();
    const auto place_on = [&request](const std::vector<std::string>& texts, form_field field) {
        const std::size_t at = own_index(texts, request.base.fields[static_cast<std::size_t>(field)]);
        return at < texts.size() ? static_cast<int>(at) : -1;
    };
    // Without a column axis the grid counts as one column, so the column is 0, not -1. The two
    // axes are looked up independently, so one can be -1 while the other is found.
    return {place_on(grid.row_texts(), request.rows.field),
            request.columns ? place_on(grid.column_texts(), request.columns->field) : 0};
}

std::string lasts_key(lasts_shown shown) {
    const char* meaning = "the desired distribution lasts all its years.";
    switch (shown) {
    case lasts_shown::outline_and_mark:
        return std::string(lasts_mark) + " outlined: " + meaning;
    case lasts_shown::outline:
        return std::string("Outlined: ") + meaning;
    case lasts_shown::mark:
        break;
    }
    return std::string(lasts_mark) + ": " + meaning;
}

} // namespace corvantis
