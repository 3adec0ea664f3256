/*
 * Builds the text that sets one plan apart from another and joins it to a window title. Fields are
 * compared one at a time, the caller's chosen ones first and the rest in the order of form_fields,
 * and each phrase gives the shown plan's value, not the form's. Equal plans give an empty text,
 * which leaves the title as it was.
 */
#include "figures/plan_differences.h"

#include "engine/numeric.h"
#include "figures/grid_texts.h"

#include <algorithm>

namespace corvantis {

namespace {

bool differs(const projection_inputs& a, const projection_inputs& b, form_field field) {
    // Whole numbers are compared as values; other fields differ only when their written texts do.
    if (is_whole_number_field(field))
        return whole_input_value(a, field) != whole_input_value(b, field);
    // Compared as the form would write them, so that two NaNs (never typed) are not a difference.
    return input_text(a, field) != input_text(b, field);
}

} // namespace

std::string plan_differences_text(const projection_inputs& form_plan, const projection_inputs& shown,
                                  std::span<const form_field> first) {
    std::string out;
    const auto add = [&out](std::string_view part) {
        if (!out.empty())
            out += ", ";
        out += part;
    };
    const auto add_field = [&](form_field field) {
        if (differs(form_plan, shown, field))
            add(field_value_phrase(field, reformat_entry_text(input_text(shown, field))));
    };
    for (form_field field : first)
        add_field(field);
    // Fields listed in `first` are skipped, so this pass does not name them again.
    for (const field_facts& facts : form_fields)
        if (std::find(first.begin(), first.end(), facts.field) == first.end())
            add_field(facts.field);
    if (form_plan.do_not_derisk != shown.do_not_derisk)
        add(shown.do_not_derisk ? "Do Not Derisk" : "Derisked");
    return out;
}

std::string title_with_differences(std::string_view title, std::string_view differences) {
    std::string out(title);
    if (!differences.empty()) {
        out += " \u2014 ";
        out += differences;
    }
    return out;
}

} // namespace corvantis
