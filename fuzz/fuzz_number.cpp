// Integer and real conversion: whatever is accepted is finite and survives rendering and reading back. A
// field's text reads as the same number as it did when every comma was dropped, or is refused; a misplaced
// comma is named only where dropping the commas would have given a number.
#include "engine/format.h"
#include "engine/numeric.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto integer = corvantis::parse_integer(text)) {
        if (*integer > corvantis::max_integer_magnitude || *integer < -corvantis::max_integer_magnitude)
            std::abort();
        if (corvantis::parse_integer(corvantis::format_whole(*integer)) != integer)
            std::abort();
    }

    if (const auto real = corvantis::parse_real(text)) {
        if (!std::isfinite(*real))
            std::abort();
        const auto again = corvantis::parse_real(corvantis::format_real(*real));
        if (!again || std::bit_cast<std::uint64_t>(*again) != std::bit_cast<std::uint64_t>(*real))
            std::abort();
    }
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    const std::string without_commas = corvantis::strip_commas(text);
    const auto real_before = corvantis::parse_real(without_commas);
    const auto real = corvantis::read_real_text(text);
    if (const double* value = std::get_if<double>(&real)) {
        if (!real_before || !same(*value, *real_before))
            std::abort();
        const auto grouped = corvantis::read_real_text(corvantis::format_real_grouped(*value));
        if (!std::holds_alternative<double>(grouped) || !same(std::get<double>(grouped), *value))
            std::abort();
    } else if ((std::get<corvantis::number_refusal>(real) == corvantis::number_refusal::misplaced_comma) !=
               real_before.has_value()) {
        std::abort();
    }

    const auto integer_before = corvantis::parse_integer(without_commas);
    const auto whole = corvantis::read_integer_text(text);
    if (const auto* value = std::get_if<std::int64_t>(&whole)) {
        if (integer_before != *value)
            std::abort();
    } else if ((std::get<corvantis::number_refusal>(whole) == corvantis::number_refusal::misplaced_comma) !=
               integer_before.has_value()) {
        std::abort();
    }
    return 0;
}
