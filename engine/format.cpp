#include "engine/format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace corvantis {

namespace {

// Large enough for every digit of the largest double in fixed form with two decimals.
constexpr std::size_t fixed_buffer_size = 400;

std::string non_finite_text(double value) {
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

// The exact held value of a magnitude in cents, rounded to the nearest cent with ties to even, when that
// fits in 64 bits (below 2^56 dollars); else nothing. It is exact: the double is m * 2^e with m below 2^53,
// so m * 100 fits in 64 bits and only a shift and its remainder are left. It gives the digits to_chars
// gives in fixed form with two decimals, several times faster, which a grid of ten thousand figures feels.
std::optional<std::uint64_t> exact_cents(double magnitude) {
    if (magnitude == 0.0)
        return 0;
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    constexpr int mantissa_bits = std::numeric_limits<double>::digits;
    const std::uint64_t scaled = static_cast<std::uint64_t>(std::ldexp(fraction, mantissa_bits)) * 100;
    const int shift = mantissa_bits - exponent; // magnitude * 100 = scaled / 2^shift
    if (shift <= 0)
        return shift >= -3 ? std::optional<std::uint64_t>(scaled << -shift) : std::nullopt;
    if (shift >= 64) // scaled is below 2^60, so below half a cent's worth of the shift
        return 0;
    const std::uint64_t cents = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (remainder > half || (remainder == half && (cents & 1) != 0))
        return cents + 1;
    return cents;
}

// The exact held value of |value| rounded to `decimals` places, ties to even; no sign.
std::string fixed_digits(double magnitude, int decimals) {
    char buffer[fixed_buffer_size];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string fixed_text(double value, int decimals) {
    if (!std::isfinite(value))
        return non_finite_text(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    return sign + fixed_digits(std::fabs(value), decimals);
}

struct shortest_digits {
    std::string digits; // significant digits, first one nonzero
    int exponent = 0;   // decimal exponent of the first digit
};

shortest_digits shortest_of(double magnitude) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    shortest_digits out;
    for (char c : text.substr(0, e))
        if (c != '.')
            out.digits.push_back(c);
    out.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return out;
}

std::string positional(const shortest_digits& d, bool grouped) {
    std::string integer_part;
    std::string fraction;
    if (d.exponent < 0) {
        integer_part = "0";
        fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else {
        const auto int_len = static_cast<std::size_t>(d.exponent) + 1;
        integer_part = d.digits.substr(0, int_len);
        if (integer_part.size() < int_len)
            integer_part.append(int_len - integer_part.size(), '0');
        fraction = d.digits.size() > int_len ? d.digits.substr(int_len) : "0";
    }
    return (grouped ? group_thousands(integer_part) : integer_part) + "." + fraction;
}

std::string scientific(const shortest_digits& d) {
    std::string text(1, d.digits.front());
    if (d.digits.size() > 1)
        text += '.' + d.digits.substr(1);
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10)
        text += "0";
    return text + std::to_string(magnitude);
}

std::string real_text(double value, bool grouped) {
    if (!std::isfinite(value))
        return non_finite_text(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0.0)
        return sign + "0.0";
    const shortest_digits d = shortest_of(std::fabs(value));
    const bool positional_range = d.exponent >= -4 && d.exponent <= 15;
    return sign + (positional_range ? positional(d, grouped) : scientific(d));
}

} // namespace

std::string group_thousands(std::string_view digits) {
    std::string result;
    result.reserve(digits.size() + digits.size() / 3);
    append_grouped(result, digits);
    return result;
}

void append_grouped(std::string& out, std::string_view digits) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
}

std::string format_money(double value) {
    std::string text;
    append_money(text, value);
    return text;
}

void append_money(std::string& out, double value) {
    out += '$';
    if (!std::isfinite(value)) {
        out += non_finite_text(value);
        return;
    }
    if (std::signbit(value))
        out += '-';
    if (const std::optional<std::uint64_t> cents = exact_cents(std::fabs(value))) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, *cents / 100).ptr;
        append_grouped(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
        out += '.';
        out += static_cast<char>('0' + *cents % 100 / 10);
        out += static_cast<char>('0' + *cents % 10);
        return;
    }
    char buffer[fixed_buffer_size];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 2);
    const std::string_view fixed(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = fixed.find('.');
    append_grouped(out, fixed.substr(0, point));
    out += fixed.substr(point);
}

std::string format_short(double value) {
    // Both tests look at the unrounded value, and a nan passes neither.
    if (value >= 1000000.0)
        return '$' + fixed_text(value / 1000000.0, 1) + "MM";
    if (value >= 1000.0)
        return '$' + fixed_text(value / 1000.0, 1) + "K";
    return '$' + fixed_text(value, 2);
}

std::string format_real(double value) {
    return real_text(value, false);
}

std::string format_real_grouped(double value) {
    return real_text(value, true);
}

std::string format_fixed1(double value) {
    return fixed_text(value, 1);
}

void append_shortest(std::string& out, double value) {
    // A nan's sign bit means nothing to a reader, so it never shows.
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void append_whole(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string format_shortest(double value) {
    std::string text;
    append_shortest(text, value);
    return text;
}

std::string format_whole(std::int64_t value) {
    std::string text;
    append_whole(text, value);
    return text;
}

std::string format_grouped(std::int64_t count) {
    return group_thousands(format_whole(count));
}

std::string format_count(std::int64_t count) {
    static constexpr const char* words[] = {"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                            "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    if (count >= 0 && count < static_cast<std::int64_t>(std::size(words)))
        return words[count];
    return count < 0 ? format_whole(count) : format_grouped(count);
}

std::string format_ordinal(std::int64_t value) {
    const std::int64_t last_two = (value < 0 ? -(value % 100) : value % 100);
    const char* suffix = "th";
    if (last_two < 11 || last_two > 13) {
        switch (last_two % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return format_whole(value) + suffix;
}

} // namespace corvantis
