// How a refused number is worded, so that every box and option that states a range or quotes what was typed
// says it the same way, with the range taken from the limits themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace corvantis {

// "Yearly fees (%) must be between 0 and 10.", each end in its shortest digits.
std::string must_be_between(std::string_view subject, double low, double high);

// Ends that count things, 0 or more, are grouped: "Paths must be between 1 and 100,000."
std::string must_be_between(std::string_view subject, std::int64_t low, std::int64_t high);

// A box's text that holds no number, quoted as typed: "Rows From: \"7,5\" is not a number."
std::string not_a_number(std::string_view box, std::string_view text);

// The box's text read as the form reads a number, or not_a_number.
//   read_box_number("Rows From", "1,000") == 1000.0
//   read_box_number("Rows From", "7,5") == not_a_number("Rows From", "7,5")
std::variant<double, std::string> read_box_number(std::string_view box, std::string_view text);

} // namespace corvantis
