/*
 * Turns typed or pasted text into integers and doubles, and lays such text out again with grouped
 * digits. read_integer_text and read_real_text first take out well-placed thousands commas, then
 * hand the plain text to parse_integer or parse_real. Where the commas are misplaced, all of them
 * are dropped and the text is tried again, only to choose the refusal. The parsers take no commas
 * themselves: they allow blanks at both ends and one sign, and what remains must be a number to
 * its last character.
 */
#include "engine/numeric.h"

#include "engine/format.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace corvantis {

namespace {

// Every ASCII white-space character: a cell copied from a spreadsheet arrives as "7\n" or "7\r\n".
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Removes an optional leading sign; returns whether it was a minus.
bool take_sign(std::string_view& text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        const bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

std::size_t count_digits(std::string_view text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size() && is_digit(text[i]))
        ++i;
    return i - from;
}

struct integer_text {
    bool negative = false;
    std::string_view digits; // no leading zeros; "0" for zero
};

// Blanks go before the sign, so " -5 " is read but "- 5" and "+-5" are refused. Leading zeros are
// dropped so that the length of the digits tells the size of the number: "-007" gives a minus and
// "7".
std::optional<integer_text> split_integer_text(std::string_view text) {
    text = trim_blanks(text);
    integer_text result;
    result.negative = take_sign(text);
    if (text.empty() || count_digits(text, 0) != text.size())
        return std::nullopt;
    const std::size_t first_nonzero = text.find_first_not_of('0');
    result.digits =
        first_nonzero == std::string_view::npos ? std::string_view("0") : text.substr(first_nonzero);
    // Zero carries no sign, so "-0" is laid out as "0".
    if (result.digits == "0")
        result.negative = false;
    return result;
}

// Decimal exponent of the first nonzero digit of a validated real body, saturated far beyond the double
// range. Only its sign matters: it tells an underflow from an overflow.
long long leading_exponent(std::string_view body) {
    const std::size_t exp_pos = body.find_first_of("eE");
    const std::string_view mantissa = body.substr(0, exp_pos);
    long long exponent = 0;
    if (exp_pos != std::string_view::npos) {
        std::string_view e = body.substr(exp_pos + 1);
        const bool negative = take_sign(e);
        for (char c : e) {
            // Stopping just past a billion keeps an exponent of any length from overflowing.
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000LL)
                break;
        }
        if (negative)
            exponent = -exponent;
    }
    // The position counts from the units digit. "12.5e3" has int_len 2 and first 0, so 1 + 3 = 4;
    // "0.005" has int_len 1 and first 4, so -3.
    const std::size_t point = mantissa.find('.');
    const std::size_t int_len = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_not_of("0.");
    // first is never npos here: an all-zero mantissa converts without a range error.
    const long long position = first < int_len ? static_cast<long long>(int_len - first - 1)
                                               : -static_cast<long long>(first - int_len);
    return exponent + position;
}

// Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." does
// not. This check also keeps out "inf" and "nan", which std::from_chars would accept.
bool is_real_body(std::string_view body) {
    std::size_t i = 0;
    const std::size_t int_digits = count_digits(body, i);
    i += int_digits;
    std::size_t frac_digits = 0;
    if (i < body.size() && body[i] == '.') {
        ++i;
        frac_digits = count_digits(body, i);
        i += frac_digits;
    }
    if (int_digits + frac_digits == 0)
        return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-'))
            ++i;
        const std::size_t exp_digits = count_digits(body, i);
        if (exp_digits == 0)
            return false;
        i += exp_digits;
    }
    return i == body.size();
}

} // namespace

// The result is a view into the caller's characters, so it lasts no longer than they do; text of
// blanks alone gives an empty view.
std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> parse_integer(std::string_view text) {
    const auto parts = split_integer_text(text);
    // Sixteen digits stay below 10^16, so the loop cannot overflow an int64 before the exact limit
    // is compared. Leading zeros are already gone and do not count.
    if (!parts || parts->digits.size() > 16)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : parts->digits)
        value = value * 10 + (c - '0');
    if (value > max_integer_magnitude)
        return std::nullopt;
    return parts->negative ? -value : value;
}

std::optional<double> parse_real(std::string_view text) {
    std::string_view body = trim_blanks(text);
    // std::from_chars refuses a leading plus, so the sign comes off first and is put back at the
    // end. Unlike the integer path, "-0" keeps its sign here, as negative zero.
    const bool negative = take_sign(body);
    if (!is_real_body(body))
        return std::nullopt;
    double magnitude = 0.0;
    const auto [end, ec] =
        std::from_chars(body.data(), body.data() + body.size(), magnitude, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // The library reports a value too small for any double as a range error; its nearest double is zero.
        if (leading_exponent(body) >= 0)
            return std::nullopt;
        // "1e-400" arrives here and becomes zero, while "1e400" was refused just above.
        magnitude = 0.0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

std::string strip_commas(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ',')
            result.push_back(c);
    return result;
}

// The first group needs one to three digits and each later one exactly three: "1,234,567" becomes
// "1234567", while ",123", "12,34" and "1234,567" are refused. Only the commas are judged, so text
// that is no number can still come through.
std::optional<std::string> remove_thousands_separators(std::string_view text) {
    if (text.find(',') == std::string_view::npos)
        return std::string(text);
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::string result(text.substr(0, i));
    std::size_t group = 0;
    bool first_group = true;
    for (; i < text.size() && (is_digit(text[i]) || text[i] == ','); ++i) {
        if (text[i] != ',') {
            ++group;
            result.push_back(text[i]);
            continue;
        }
        if (first_group ? group < 1 || group > 3 : group != 3)
            return std::nullopt;
        first_group = false;
        group = 0;
    }
    // No comma follows the last group, so the loop has not checked its length; this catches
    // "12,34".
    if (!first_group && group != 3)
        return std::nullopt;
    // Past the whole-number part a comma is never a separator: "1.000,50", "1e3,0".
    if (text.find(',', i) != std::string_view::npos)
        return std::nullopt;
    result.append(text.substr(i));
    return result;
}

namespace {

// The second conversion only picks the reason, and its value is discarded. "12,34" would be a
// number without its comma, so it gives misplaced_comma; "12,x" gives not_a_number. A value the
// converter finds out of range is also reported as not_a_number.
template <class number, class converter>
std::variant<number, number_refusal> read_text(std::string_view text, converter convert) {
    if (const auto plain = remove_thousands_separators(text)) {
        if (const auto value = convert(*plain))
            return *value;
        return number_refusal::not_a_number;
    }
    return convert(strip_commas(text)) ? number_refusal::misplaced_comma : number_refusal::not_a_number;
}

} // namespace

std::variant<std::int64_t, number_refusal> read_integer_text(std::string_view text) {
    return read_text<std::int64_t>(text, [](std::string_view t) { return parse_integer(t); });
}

std::variant<double, number_refusal> read_real_text(std::string_view text) {
    return read_text<double>(text, [](std::string_view t) { return parse_real(t); });
}

// Text that cannot be read comes back exactly as it was given, so an unfinished entry is not lost.
std::string reformat_entry_text(std::string_view text) {
    const auto ungrouped = remove_thousands_separators(text);
    if (!ungrouped || ungrouped->empty())
        return std::string(text);
    const std::string& plain = *ungrouped;
    if (plain.find('.') != std::string::npos) {
        const auto value = parse_real(plain);
        return value ? format_real_grouped(*value) : std::string(text);
    }
    // Without a point the digits are regrouped as text and never converted, so parse_integer's
    // limit does not apply here. "1e5" has no point and is no integer text, so it is returned
    // unchanged.
    const auto parts = split_integer_text(plain);
    if (!parts)
        return std::string(text);
    std::string grouped = parts->negative ? "-" : "";
    append_grouped(grouped, parts->digits);
    return grouped;
}

} // namespace corvantis
