#include "engine/validation.h"

#include "engine/format.h"
#include "engine/numeric.h"

#include <optional>

namespace corvantis {

namespace {

// Sets the input from the field's reading; on a refusal, returns its message and leaves the input alone.
template <class number>
std::optional<std::string> take_reading(number& target, const field_reading& reading) {
    if (const auto* message = std::get_if<std::string>(&reading))
        return *message;
    target = std::get<number>(reading);
    return std::nullopt;
}

std::string grouped_years(std::int64_t years) {
    return format_grouped(years) + " years";
}

// The checks of a field that wait until it is read, against the fields read before it.
std::optional<std::string> refusal_once_read(const projection_inputs& in, form_field field) {
    switch (field) {
    case form_field::end_age:
        if (in.end_age <= in.current_age)
            return msg_end_age;
        if (in.end_age - in.current_age > max_accumulation_years)
            return msg_end_age_limit();
        break;
    case form_field::distribution_years:
        if (in.distribution_years <= 0)
            return msg_period;
        if (in.distribution_years > max_distribution_years)
            return msg_period_limit();
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The form's steps in the fields' order; `reading_of(field)` gives each field's reading when it is needed.
template <class reading_source, class box_source>
std::variant<projection_inputs, std::string> read_in_order(const reading_source& reading_of,
                                                           const box_source& do_not_derisk) {
    projection_inputs in;
    for (const field_facts& facts : form_fields) {
        const field_reading& reading = reading_of(facts.field);
        if (auto refused =
                facts.whole ? take_reading(in.*facts.whole, reading) : take_reading(in.*facts.real, reading))
            return std::move(*refused);
        if (auto refused = refusal_once_read(in, facts.field))
            return std::move(*refused);
    }
    in.do_not_derisk = do_not_derisk();
    return in;
}

} // namespace

std::string msg_end_age_limit() {
    return "End Age must be at most " + grouped_years(max_accumulation_years) + " after Current Age.";
}

std::string msg_period_limit() {
    return "Desired Distribution Period must be at most " + grouped_years(max_distribution_years) + ".";
}

std::string drawing_growth_text(bool do_not_derisk) {
    return format_shortest(do_not_derisk ? not_derisked_growth_percent : derisked_growth_percent);
}

std::string do_not_derisk_label() {
    return "Do Not Derisk (Use " + drawing_growth_text(true) + "% growth)";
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

field_reading read_field_reading(form_field field, std::string_view text) {
    const auto refusal = [&](number_refusal why) -> field_reading {
        if (why == number_refusal::misplaced_comma)
            return misplaced_comma_message(field, text);
        return std::string(msg_invalid_numbers);
    };
    if (is_whole_number_field(field)) {
        const auto read = read_integer_text(text);
        if (const auto* value = std::get_if<std::int64_t>(&read))
            return *value;
        return refusal(std::get<number_refusal>(read));
    }
    const auto read = read_real_text(text);
    if (const auto* value = std::get_if<double>(&read))
        return *value;
    return refusal(std::get<number_refusal>(read));
}

std::variant<projection_inputs, std::string> read_form(const field_text_reader& text_of,
                                                       const check_box_reader& do_not_derisk) {
    // Each field is read only when its step comes, so nothing after the first failure is read.
    return read_in_order([&](form_field field) { return read_field_reading(field, text_of(field)); },
                         do_not_derisk);
}

std::variant<projection_inputs, std::string> read_form(const field_readings& readings, bool do_not_derisk) {
    return read_in_order(
        [&](form_field field) -> const field_reading& { return *readings[static_cast<std::size_t>(field)]; },
        [do_not_derisk] { return do_not_derisk; });
}

bool field_text_converts(form_field field, std::string_view text) {
    return !std::holds_alternative<std::string>(read_field_reading(field, text));
}

} // namespace corvantis
