/*
 * Counts in decimal steps with whole numbers, so that no binary rounding creeps into the texts.
 * Both typed numbers are read as units with a count of decimals and brought to one scale in of;
 * text then computes from + n * step in those units, and written puts the point back. Input that
 * cannot be read and sums beyond 64 bits give nullopt.
 */
#include "engine/decimal_steps.h"

#include "engine/numeric.h"

#include <algorithm>
#include <cstdlib>

namespace corvantis {

namespace {

// A number as its digits: value = units / 10^decimals.
struct written_decimal {
    // Carries the sign: -0.05 is -5 units with 2 decimals.
    std::int64_t units = 0;
    int decimals = 0;
};

// After a false return the value is no longer usable, so callers must drop it.
bool times_ten(std::int64_t& value, int times) {
    for (int i = 0; i < times; ++i)
        if (__builtin_mul_overflow(value, std::int64_t{10}, &value))
            return false;
    return true;
}

// An optional sign, digits, and at most one point with a digit on at least one side; nothing else.
std::optional<written_decimal> read_written(std::string_view typed) {
    const std::optional<std::string> plain = remove_thousands_separators(typed);
    if (!plain)
        return std::nullopt;
    std::string_view text = trim_blanks(*plain);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    written_decimal read;
    bool point = false;
    int digits = 0;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        // Each digit goes in with the sign, so the most negative value fits as it does typed.
        const std::int64_t digit = negative ? '0' - c : c - '0';
        if (!times_ten(read.units, 1) || __builtin_add_overflow(read.units, digit, &read.units))
            return std::nullopt;
        // Zeros at the end count as decimals too: 1.50 is 150 units with 2 decimals.
        ++digits;
        if (point && ++read.decimals > max_step_decimals)
            return std::nullopt;
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (digits == 0)
        return std::nullopt;
    return read;
}

std::string written(std::int64_t units, int decimals) {
    const bool negative = units < 0;
    // The magnitude of the most negative value does not fit its own type.
    const auto magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    // Pads so that one digit stays before the point: -5 units with 2 decimals become 005, split
    // into 0 and 05, and give -0.05.
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(whole.size());
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = negative && (whole != "0" || !fraction.empty()) ? "-" + whole : whole;
    return fraction.empty() ? text : text + '.' + fraction;
}

} // namespace

std::optional<decimal_steps> decimal_steps::of(std::string_view from_text, std::string_view step_text) {
    std::optional<written_decimal> from = read_written(from_text);
    std::optional<written_decimal> step = read_written(step_text);
    if (!from || !step)
        return std::nullopt;
    // The finer number sets the scale: 1.5 and 0.25 become 150 and 25 units with 2 decimals, so
    // step 2 is 200, written as 2.
    const int decimals = std::max(from->decimals, step->decimals);
    if (!times_ten(from->units, decimals - from->decimals) ||
        !times_ten(step->units, decimals - step->decimals))
        return std::nullopt;
    return decimal_steps(from->units, step->units, decimals);
}

std::optional<std::string> decimal_steps::text(std::size_t n) const {
    std::int64_t value = 0;
    // Multiplies from the start for each n, so steps can be asked for in any order.
    if (__builtin_mul_overflow(step_, static_cast<std::int64_t>(n), &value) ||
        __builtin_add_overflow(from_, value, &value))
        return std::nullopt;
    return written(value, decimals_);
}

} // namespace corvantis
