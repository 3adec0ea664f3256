#include "engine/validation.h"

#include "engine/format.h"
#include "engine/numeric.h"

#include <optional>
#include <type_traits>

namespace corvantis {

namespace {

// Reads a field into its input; on a refusal, returns its message and leaves the input alone.
template <class number>
std::optional<std::string> read_field(number& target, const field_text_reader& text_of, form_field field) {
    const std::string text = text_of(field);
    std::variant<number, number_refusal> read;
    if constexpr (std::is_same_v<number, double>)
        read = read_real_text(text);
    else
        read = read_integer_text(text);
    if (const auto* value = std::get_if<number>(&read)) {
        target = *value;
        return std::nullopt;
    }
    if (std::get<number_refusal>(read) == number_refusal::misplaced_comma)
        return misplaced_comma_message(field, text);
    return std::string(msg_invalid_numbers);
}

} // namespace

std::string do_not_derisk_label() {
    return "Do Not Derisk (Use " + format_shortest(not_derisked_growth_percent) + "% growth)";
}

std::string misplaced_comma_message(form_field field, std::string_view text) {
    // Such text is digits, signs, points, exponents and commas; a pasted column of them is cut short so
    // that the message box stays readable.
    constexpr std::size_t longest_quote = 40;
    text = trim_blanks(text);
    std::string quoted(text.substr(0, longest_quote));
    if (text.size() > longest_quote) {
        quoted.resize(longest_quote - 1);
        quoted += "\u2026";
    }
    std::string message = std::string(field_label(field)) + ": \"" + quoted + "\" ";
    if (is_whole_number_field(field))
        return message + "is not a whole number. Write thousands with commas (10,000).";
    return message + "is not a number. Write decimals with a point (7.5) and thousands with commas (10,000).";
}

std::variant<projection_inputs, std::string> read_form(const field_text_reader& text_of,
                                                       const check_box_reader& do_not_derisk) {
    using enum form_field;
    projection_inputs in;

    if (auto refused = read_field(in.current_age, text_of, current_age))
        return std::move(*refused);
    if (auto refused = read_field(in.end_age, text_of, end_age))
        return std::move(*refused);
    if (in.end_age <= in.current_age)
        return msg_end_age;
    if (in.end_age - in.current_age > max_accumulation_years)
        return msg_end_age_limit;

    if (auto refused = read_field(in.growth_percent, text_of, growth))
        return std::move(*refused);
    if (auto refused = read_field(in.annual_contrib, text_of, annual_contrib))
        return std::move(*refused);
    if (auto refused = read_field(in.starting_principal, text_of, starting_principal))
        return std::move(*refused);
    if (auto refused = read_field(in.lt_cap_gains_tax_percent, text_of, lt_tax))
        return std::move(*refused);

    if (auto refused = read_field(in.distribution_years, text_of, distribution_years))
        return std::move(*refused);
    if (in.distribution_years <= 0)
        return msg_period;
    if (in.distribution_years > max_distribution_years)
        return msg_period_limit;

    if (auto refused = read_field(in.desired_annual_distribution_input, text_of, desired_distribution))
        return std::move(*refused);

    in.do_not_derisk = do_not_derisk();
    return in;
}

bool field_text_converts(form_field field, std::string_view text) {
    return is_whole_number_field(field) ? std::holds_alternative<std::int64_t>(read_integer_text(text))
                                        : std::holds_alternative<double>(read_real_text(text));
}

} // namespace corvantis
