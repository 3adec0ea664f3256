// Conversion of what a user types into numbers, and the re-rendering of a field when it loses focus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvantis {

// Every integer the form accepts converts to a double exactly and sums of a few stay in range.
inline constexpr std::int64_t max_integer_magnitude = 9'007'199'254'740'991; // 2^53 - 1

// Blanks are the ASCII white-space characters: space, tab, CR, LF, VT and FF.

// Text with its commas already removed. Blanks around the number are ignored; an optional sign; digits only.
// Fails outside +-max_integer_magnitude.
std::optional<std::int64_t> parse_integer(std::string_view text);

// Text with its commas already removed: digits with at most one point (a digit on at least one side),
// then an optional exponent. Fails on inf, nan, hex, and values beyond the double range.
std::optional<double> parse_real(std::string_view text);

// Removes every comma, wherever it stands.
std::string strip_commas(std::string_view text);

// The text a field shows after losing focus: its number re-rendered with comma grouping, or the text
// unchanged when it holds no number. Integer text of any length is regrouped.
std::string reformat_entry_text(std::string_view text);

} // namespace corvantis
