#include "engine/validation.h"

#include "engine/headline.h"
#include "engine/numeric.h"

#include <cmath>
#include <limits>
#include <optional>

namespace corvantis {

namespace {

std::optional<std::int64_t> integer_field(const field_text_reader& text_of, form_field field) {
    return parse_integer(strip_commas(text_of(field)));
}

std::optional<double> real_field(const field_text_reader& text_of, form_field field) {
    return parse_real(strip_commas(text_of(field)));
}

} // namespace

std::variant<projection_inputs, std::string> read_form(const field_text_reader& text_of,
                                                       const check_box_reader& do_not_derisk) {
    projection_inputs in;

    const auto current_age = integer_field(text_of, form_field::current_age);
    if (!current_age)
        return msg_invalid_numbers;
    in.current_age = *current_age;

    const auto end_age = integer_field(text_of, form_field::end_age);
    if (!end_age)
        return msg_invalid_numbers;
    in.end_age = *end_age;
    if (in.end_age <= in.current_age)
        return msg_end_age;
    if (in.end_age - in.current_age > max_accumulation_years)
        return msg_end_age_limit;

    const auto growth = real_field(text_of, form_field::growth);
    if (!growth)
        return msg_invalid_numbers;
    in.growth_percent = *growth;

    const auto contrib = real_field(text_of, form_field::annual_contrib);
    if (!contrib)
        return msg_invalid_numbers;
    in.annual_contrib = *contrib;

    const auto principal = real_field(text_of, form_field::starting_principal);
    if (!principal)
        return msg_invalid_numbers;
    in.starting_principal = *principal;

    const auto tax = real_field(text_of, form_field::lt_tax);
    if (!tax)
        return msg_invalid_numbers;
    in.lt_cap_gains_tax_percent = *tax;

    const auto period = integer_field(text_of, form_field::distribution_years);
    if (!period)
        return msg_invalid_numbers;
    in.distribution_years = *period;
    if (in.distribution_years <= 0)
        return msg_period;
    if (in.distribution_years > max_distribution_years)
        return msg_period_limit;

    const auto desired = real_field(text_of, form_field::desired_distribution);
    if (!desired)
        return msg_invalid_numbers;
    in.desired_annual_distribution_input = *desired;

    in.do_not_derisk = do_not_derisk();
    return in;
}

std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk) {
    auto form = read_form(text_of, do_not_derisk);
    if (auto* message = std::get_if<std::string>(&form))
        return std::move(*message);
    const auto& inputs = std::get<projection_inputs>(form);
    auto result = std::make_shared<const projection>(compute_projection(inputs));
    if (!all_figures_finite(*result))
        return std::string(too_large_message(inputs, *result));
    return result;
}

bool is_whole_number_field(form_field field) {
    return field == form_field::current_age || field == form_field::end_age ||
           field == form_field::distribution_years;
}

bool field_text_converts(form_field field, std::string_view text) {
    const field_text_reader reader = [text](form_field) { return std::string(text); };
    return is_whole_number_field(field) ? integer_field(reader, field).has_value()
                                        : real_field(reader, field).has_value();
}

} // namespace corvantis
