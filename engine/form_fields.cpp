/*
 * Reads one field out of a plan's inputs and turns it into text, with the field's row in
 * form_fields deciding which member is read and which format applies. The text functions go
 * through the two value readers, so member pointers are followed only there.
 */
#include "engine/form_fields.h"

#include "engine/format.h"

namespace corvantis {

std::string field_accessible_name(form_field field) {
    return std::string(field_label(field)) + ":";
}

std::int64_t whole_input_value(const projection_inputs& inputs, form_field field) {
    const field_facts& facts = facts_of(field);
    return facts.whole ? inputs.*facts.whole : 0;
}

double input_value(const projection_inputs& inputs, form_field field) {
    const field_facts& facts = facts_of(field);
    // One of the two pointers is set in each row, which the header's static_asserts check, so a
    // null whole means real can be followed.
    return facts.whole ? static_cast<double>(inputs.*facts.whole) : inputs.*facts.real;
}

std::string input_text(const projection_inputs& inputs, form_field field) {
    return is_whole_number_field(field) ? format_whole(whole_input_value(inputs, field))
                                        : format_shortest(input_value(inputs, field));
}

std::string input_display_text(const projection_inputs& inputs, form_field field) {
    switch (facts_of(field).kind) {
    case field_kind::whole:
        return format_whole(whole_input_value(inputs, field));
    case field_kind::percent:
        return format_real(input_value(inputs, field));
    case field_kind::money:
        return format_money(input_value(inputs, field));
    }
    return {};
}

} // namespace corvantis
