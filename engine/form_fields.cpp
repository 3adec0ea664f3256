#include "engine/form_fields.h"

#include "engine/format.h"

namespace corvantis {

std::string field_accessible_name(form_field field) {
    return std::string(field_label(field)) + ":";
}

std::int64_t whole_input_value(const projection_inputs& inputs, form_field field) {
    switch (field) {
    case form_field::current_age:
        return inputs.current_age;
    case form_field::end_age:
        return inputs.end_age;
    case form_field::distribution_years:
        return inputs.distribution_years;
    default:
        return 0;
    }
}

double input_value(const projection_inputs& inputs, form_field field) {
    switch (field) {
    case form_field::current_age:
        return static_cast<double>(inputs.current_age);
    case form_field::end_age:
        return static_cast<double>(inputs.end_age);
    case form_field::growth:
        return inputs.growth_percent;
    case form_field::annual_contrib:
        return inputs.annual_contrib;
    case form_field::starting_principal:
        return inputs.starting_principal;
    case form_field::lt_tax:
        return inputs.lt_cap_gains_tax_percent;
    case form_field::distribution_years:
        return static_cast<double>(inputs.distribution_years);
    case form_field::desired_distribution:
        return inputs.desired_annual_distribution_input;
    }
    return 0.0;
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
