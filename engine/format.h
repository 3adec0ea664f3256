// The only ways numbers become text. Pure, locale-free, never fail.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvantis {

// "$1,234.50", "$-2.50", "$inf", "$-inf", "$nan".
std::string format_money(double value);

// format_money added to the end of out, without strings of its own: for grids of many figures.
void append_money(std::string& out, double value);

// "$1.2MM", "$3.4K", "$999.99"; negative values always take the plain two-decimal form.
std::string format_short(double value);

// Shortest round-trip digits: "15.0", "7.25", "1e+16", "1.5e-05", "inf", "nan".
std::string format_real(double value);

// format_real with "," between groups of three digits of the integer part of the positional form:
// "1,000,000.0", "1e+16". This is what a form field shows after losing focus.
std::string format_real_grouped(double value);

// Exactly one decimal, no grouping: "15.0", "7.2", "-0.0".
std::string format_fixed1(double value);

// Shortest round-trip digits, locale-free, for files other programs read: "350000", "7.25", "1e+16", "-0",
// "inf", "-inf", "nan".
std::string format_shortest(double value);

// format_shortest added to the end of out, without a string of its own: for tables of many numbers.
void append_shortest(std::string& out, double value);

// format_whole added to the end of out.
void append_whole(std::string& out, std::int64_t value);

// Plain decimal digits of an integer: "45", "-3".
std::string format_whole(std::int64_t value);

// A count in grouped digits: "1,024", "10,000".
std::string format_grouped(std::int64_t count);

// A count as a sentence writes it: in words up to twelve ("two", "six"), grouped digits beyond ("1,024").
std::string format_count(std::int64_t count);

// An ordinal of a whole number: "1st", "2nd", "3rd", "5th", "11th", "21st", "95th".
std::string format_ordinal(std::int64_t value);

// Inserts "," between groups of three digits of a run of decimal digits ("1234567" -> "1,234,567").
std::string group_thousands(std::string_view digits);

// group_thousands added to the end of out.
void append_grouped(std::string& out, std::string_view digits);

} // namespace corvantis
