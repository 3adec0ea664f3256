// Conversion of what a user types into numbers, and the re-rendering of a field when it loses focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace corvantis {

// Every integer the form accepts converts to a double exactly and sums of a few stay in range.
inline constexpr std::int64_t max_integer_magnitude = 9'007'199'254'740'991; // 2^53 - 1

// Blanks are the ASCII white-space characters: space, tab, CR, LF, VT and FF. The text without those that
// stand before and after it.
std::string_view trim_blanks(std::string_view text);

// Text with its commas already removed. Blanks around the number are ignored; an optional sign; digits only.
// Fails outside +-max_integer_magnitude.
std::optional<std::int64_t> parse_integer(std::string_view text);

// Text with its commas already removed: digits with at most one point (a digit on at least one side),
// then an optional exponent. Fails on inf, nan, hex, and values beyond the double range.
std::optional<double> parse_real(std::string_view text);

// Removes every comma, wherever it stands.
std::string strip_commas(std::string_view text);

// The text without its thousands separators, or nothing when a comma stands anywhere else. A separator
// stands in the whole-number part, after a first group of 1 to 3 digits, and every group after it has
// exactly 3: "1,234.5" and " -2,500,000 " give "1234.5" and " -2500000 "; "7,5", "1.000,50", ",5", "5,"
// and "1000,000" give nothing, so that a decimal comma is never read as a thousands separator.
std::optional<std::string> remove_thousands_separators(std::string_view text);

// Why a field's text gives no number. A misplaced comma is told apart so that the user learns how to write
// the number; it is reported only for text that would convert with its commas taken out.
enum class number_refusal { not_a_number, misplaced_comma };

// A field's text as the form reads it: thousands separators removed, then converted.
std::variant<std::int64_t, number_refusal> read_integer_text(std::string_view text);
std::variant<double, number_refusal> read_real_text(std::string_view text);

// The text a field shows after losing focus: its number re-rendered with comma grouping, or the text
// unchanged when it holds no number or a misplaced comma. Integer text of any length is regrouped.
std::string reformat_entry_text(std::string_view text);

} // namespace corvantis
