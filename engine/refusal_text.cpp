/*
 * Words the refusals of numbers: both range overloads format their limits and share one sentence,
 * and reading a box falls back to the quoting refusal.
 */
#include "engine/refusal_text.h"

#include "engine/format.h"
#include "engine/numeric.h"

namespace corvantis {

namespace {

std::string between(std::string_view subject, const std::string& low, const std::string& high) {
    return std::string(subject) + " must be between " + low + " and " + high + ".";
}

} // namespace

std::string must_be_between(std::string_view subject, double low, double high) {
    return between(subject, format_shortest(low), format_shortest(high));
}

// Plain int limits convert equally well to either overload, so a call compiles only with both ends
// std::int64_t or both double.
std::string must_be_between(std::string_view subject, std::int64_t low, std::int64_t high) {
    return between(subject, format_grouped(low), format_grouped(high));
}

std::string not_a_number(std::string_view box, std::string_view text) {
    return std::string(box) + ": \"" + std::string(text) + "\" is not a number.";
}

std::variant<double, std::string> read_box_number(std::string_view box, std::string_view text) {
    const auto read = read_real_text(text);
    // Any other outcome is dropped, so each failed reading gets the same wording.
    if (const double* value = std::get_if<double>(&read))
        return *value;
    return not_a_number(box, text);
}

} // namespace corvantis
