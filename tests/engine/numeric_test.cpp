/*
 * Pins down how typed text becomes a number and how it is shown again. Tables of named cases drive
 * the strict integer and real parsers, the removal of thousands separators and the reformatting of
 * an entry, each through one parameterised test. The parsers take no commas themselves; the
 * reading functions accept well-placed ones and otherwise report either a misplaced comma or no
 * number. In the expected values an empty optional means refusal, while the reformatter signals
 * failure by giving the text back unchanged. The cases share no state and can run in any order.
 */
#include "engine/numeric.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace corvantis {
namespace {

// A text and the integer it must give; nullopt means the parser must refuse it. The name ends up
// in the test's name, so it has to be unique within its table and made of letters, digits and
// underscores.
struct integer_case {
    const char* name;
    const char* text;
    std::optional<std::int64_t> expected;
};

// GoogleTest finds this overload by the argument's type and prints the case by name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const integer_case& c, std::ostream* os) {
    *os << c.name;
}

class parse_integer_test : public testing::TestWithParam<integer_case> {};

TEST_P(parse_integer_test, converts_exactly_the_listed_forms) {
    EXPECT_EQ(parse_integer(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// The limits are plus and minus 2^53 - 1, the range in which a double holds each integer apart
// from its neighbours, so 9007199254740991 passes and 9007199254740992 does not. The limit applies
// to the value and not to the digit count, as the row with leading zeros shows, and text beyond
// int64 must fail and not wrap. ASCII blanks, line ends included, are dropped around the number
// but refused inside it or after the sign. The no-break space literal is split in two because
// "\xa012" would be read as one long hex escape.
INSTANTIATE_TEST_SUITE_P(
    table, parse_integer_test,
    testing::Values(
        integer_case{"zero", "0", 0}, integer_case{"plain", "45", 45}, integer_case{"plus_sign", "+5", 5},
        integer_case{"minus_sign", "-5", -5}, integer_case{"minus_zero", "-0", 0},
        integer_case{"leading_zeros", "007", 7}, integer_case{"blanks_around", " \t42\t ", 42},
        integer_case{"largest", "9007199254740991", 9'007'199'254'740'991},
        integer_case{"smallest", "-9007199254740991", -9'007'199'254'740'991},
        integer_case{"largest_with_zeros", "00000009007199254740991", 9'007'199'254'740'991},
        integer_case{"just_above_largest", "9007199254740992", std::nullopt},
        integer_case{"just_below_smallest", "-9007199254740992", std::nullopt},
        integer_case{"beyond_int64", "99999999999999999999", std::nullopt},
        integer_case{"empty", "", std::nullopt}, integer_case{"blanks_only", "  ", std::nullopt},
        integer_case{"sign_only", "-", std::nullopt}, integer_case{"two_signs", "+-1", std::nullopt},
        integer_case{"inner_blank", "12 000", std::nullopt},
        integer_case{"blank_after_sign", "- 1", std::nullopt},
        integer_case{"decimal_point", "65.0", std::nullopt},
        integer_case{"trailing_point", "65.", std::nullopt}, integer_case{"exponent", "1e5", std::nullopt},
        integer_case{"letters", "12a", std::nullopt}, integer_case{"currency", "$12", std::nullopt},
        integer_case{"percent", "12%", std::nullopt}, integer_case{"underscore", "1_000", std::nullopt},
        integer_case{"hex", "0x10", std::nullopt}, integer_case{"spreadsheet_cell", "7\n", 7},
        integer_case{"windows_line_end", "7\r\n", 7},
        integer_case{"every_ascii_blank_around", " \t\n\v\f\r-12\r\f\v\n\t ", -12},
        integer_case{"inner_newline", "12\n000", std::nullopt},
        integer_case{"newline_after_sign", "-\n1", std::nullopt},
        integer_case{"no_break_space_is_no_blank",
                     "\xc2\xa0"
                     "12",
                     std::nullopt},
        integer_case{"arabic_indic_digits", "\xd9\xa1\xd9\xa2", std::nullopt},
        integer_case{"fullwidth_digits", "\xef\xbc\x91\xef\xbc\x92", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct real_case {
    const char* name;
    const char* text;
    std::optional<double> expected; // compared bit for bit, so the sign of zero counts
};

void PrintTo(const real_case& c, std::ostream* os) {
    *os << c.name;
}

class parse_real_test : public testing::TestWithParam<real_case> {};

// Checks first that both sides agree on whether there is a value, and only then looks at the
// values. The assertion has to end the test on a mismatch, since the code after it dereferences
// both optionals once the actual one is set.
TEST_P(parse_real_test, converts_to_the_nearest_double_or_fails) {
    const auto& c = GetParam();
    const auto actual = parse_real(c.text);
    ASSERT_EQ(actual.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (actual) {
        // With == the row "-2e-324" would also pass on +0.0, because the two zeros compare equal.
        // As integers they differ in the top bit. The bit comparison also allows no rounding
        // error, not even in the last place.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*actual), std::bit_cast<std::uint64_t>(*c.expected))
            << '"' << c.text << "\" gave " << *actual;
    }
}

constexpr double dbl_max = std::numeric_limits<double>::max();
// About 4.94e-324, the smallest positive double. Text below half of it, such as "2e-324", rounds
// to zero, while "4.9e-324" rounds to this value.
constexpr double min_subnormal = std::numeric_limits<double>::denorm_min();

// Overflow and underflow are treated differently: a value too large for a double is refused, one
// too small becomes a zero that keeps its sign. Rounding is to nearest with ties to even, so
// "9007199254740993", halfway between 2^53 and 2^53 + 2, gives 2^53. At the top,
// 1.7976931348623158e308 still lies nearer to the largest double and is accepted, while
// 1.7976931348623159e308 is past the halfway point and fails. An exponent too long for any machine
// integer must not break this: with zero digits in front it still gives 0. Words such as "inf" and
// "nan" and hex forms are refused.
INSTANTIATE_TEST_SUITE_P(
    table, parse_real_test,
    testing::Values(
        real_case{"trailing_point", "7.", 7.0}, real_case{"leading_point", ".5", 0.5},
        real_case{"plus_sign", "+3.0", 3.0}, real_case{"minus_zero", "-0.0", -0.0},
        real_case{"integer_text", "15", 15.0}, real_case{"blanks_around", "\t 2.5 ", 2.5},
        real_case{"spreadsheet_cell", "2.5\r\n", 2.5},
        real_case{"every_ascii_blank_around", "\n\v\f\r 1e3\t\n", 1000.0},
        real_case{"inner_newline", "1.\n5", std::nullopt},
        real_case{"newline_in_exponent", "1e\n5", std::nullopt}, real_case{"exponent", "1e5", 1e5},
        real_case{"signed_upper_exponent", "1E+5", 1e5}, real_case{"exponent_after_point", "1.e5", 1e5},
        real_case{"fraction_exponent", ".5e-1", 0.05}, real_case{"tenth", "0.1", 0.1},
        real_case{"long_exact_tenth", "0.1000000000000000055511151231257827021181583404541015625", 0.1},
        real_case{"tie_goes_to_even", "9007199254740993", 9007199254740992.0},
        real_case{"largest", "1.7976931348623157e308", dbl_max},
        real_case{"rounds_down_to_largest", "1.7976931348623158e308", dbl_max},
        real_case{"overflow", "1.7976931348623159e308", std::nullopt},
        real_case{"overflow_negative", "-1e309", std::nullopt},
        real_case{"overflow_huge_exponent", "1e99999999999999999999", std::nullopt},
        real_case{"smallest_subnormal", "4.9e-324", min_subnormal},
        real_case{"underflow_to_zero", "2e-324", 0.0}, real_case{"underflow_to_minus_zero", "-2e-324", -0.0},
        real_case{"deep_underflow", "1e-99999999999999999999", 0.0},
        real_case{"zero_huge_exponent", "0e99999999999", 0.0},
        real_case{"underflow_long_mantissa", "0.000000000000000000000000000001e-300", 0.0},
        real_case{"empty", "", std::nullopt}, real_case{"lone_point", ".", std::nullopt},
        real_case{"signed_point", "-.", std::nullopt}, real_case{"two_points", "1.2.3", std::nullopt},
        real_case{"inner_blank", "1 .5", std::nullopt}, real_case{"blank_in_exponent", "1e 5", std::nullopt},
        real_case{"exponent_without_digits", "1e", std::nullopt},
        real_case{"exponent_sign_only", "1e+", std::nullopt}, real_case{"exponent_only", "e5", std::nullopt},
        real_case{"point_exponent_only", ".e5", std::nullopt}, real_case{"two_signs", "--1", std::nullopt},
        real_case{"inf", "inf", std::nullopt}, real_case{"signed_inf", "-inf", std::nullopt},
        real_case{"infinity", "Infinity", std::nullopt}, real_case{"nan", "nan", std::nullopt},
        real_case{"hex", "0x1p3", std::nullopt}, real_case{"underscore", "1_0.0", std::nullopt},
        real_case{"comma", "1,5", std::nullopt}, real_case{"percent", "12%", std::nullopt},
        real_case{"arabic_indic_digits", "\xd9\xa1.\xd9\xa5", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// No check of placement or of digits takes place here, unlike in remove_thousands_separators,
// which would refuse the first of these texts.
TEST(strip_commas_test, removes_every_comma_wherever_it_stands) {
    EXPECT_EQ(strip_commas(",1,,0,0,0,"), "1000");
    EXPECT_EQ(strip_commas(",,,"), "");
}

struct separator_case {
    const char* name;
    const char* text;
    // The text without its commas, or nullopt if a comma stands in a wrong place. Text without
    // commas comes back as it is even when it is no number, as "abc" shows, so a value here
    // doesn't promise that the text will convert.
    std::optional<std::string> ungrouped;
};

void PrintTo(const separator_case& c, std::ostream* os) {
    *os << c.name;
}

class thousands_separator_test : public testing::TestWithParam<separator_case> {};

TEST_P(thousands_separator_test, a_comma_counts_only_between_groups_of_the_whole_number_part) {
    EXPECT_EQ(remove_thousands_separators(GetParam().text), GetParam().ungrouped) << GetParam().text;
}

// A comma is accepted if one to three digits stand before the first one and exactly three follow
// each, all ahead of any point or exponent. So "1,234.5" becomes "1234.5", while "1,00,000" fails
// on its middle group of two and "1000,000" on its first group of four. Blanks around the number
// and a sign are passed through for the parser to deal with.
INSTANTIATE_TEST_SUITE_P(table, thousands_separator_test,
                         testing::Values(separator_case{"thousands", "10,000", "10000"},
                                         separator_case{"with_fraction", "1,234.5", "1234.5"},
                                         separator_case{"negative", "-1,000", "-1000"},
                                         separator_case{"plus", "+999,999", "+999999"},
                                         separator_case{"millions_with_blanks", " 2,500,000 ", " 2500000 "},
                                         separator_case{"before_an_exponent", "1,000e3", "1000e3"},
                                         separator_case{"no_comma_is_left_alone", "7.5", "7.5"},
                                         separator_case{"no_comma_even_if_no_number", "abc", "abc"},
                                         separator_case{"decimal_comma", "7,5", std::nullopt},
                                         separator_case{"point_then_comma", "1.000,50", std::nullopt},
                                         separator_case{"short_last_group", "1,00", std::nullopt},
                                         separator_case{"long_last_group", "1,0000", std::nullopt},
                                         separator_case{"short_middle_group", "1,00,000", std::nullopt},
                                         separator_case{"leading_comma", ",5", std::nullopt},
                                         separator_case{"trailing_comma", "5,", std::nullopt},
                                         separator_case{"long_first_group", "1000,000", std::nullopt},
                                         separator_case{"one_digit_groups", "1,0,0,0", std::nullopt},
                                         separator_case{"doubled_comma", "1,,000", std::nullopt},
                                         separator_case{"comma_after_sign", "-,100", std::nullopt},
                                         separator_case{"comma_in_fraction", "1.500,000", std::nullopt},
                                         separator_case{"comma_in_exponent", "1e3,000", std::nullopt},
                                         separator_case{"comma_before_blank", "5, 000", std::nullopt},
                                         separator_case{"comma_alone", ",", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// What reading a field's text gives: a value, a misplaced comma, or no number at all.
struct reading_case {
    const char* text;
    // The two results stand in separate columns because one text can be refused for different
    // reasons, or by only one of the readers.
    std::variant<double, number_refusal> as_real;
    std::variant<std::int64_t, number_refusal> as_integer;
};

// A misplaced comma is reported only if the text converts once all its commas are gone. "7,5"
// would become 75, so the comma is to blame; "12a,5" would become "12a5", which is no number
// either way. The same test runs against the wanted type: "1.000,50" becomes "1.00050", good as a
// real but not as an integer. "9007199254740,992" becomes 2^53, which converts as a real but lies
// one above the integer limit.
TEST(read_text_test, tells_a_misplaced_comma_only_from_text_that_would_convert_without_it) {
    using enum number_refusal;
    const reading_case cases[] = {
        {"10,000", 10000.0, 10000},
        {"1,000.0", 1000.0, not_a_number},
        {"7,5", misplaced_comma, misplaced_comma},
        {"1.000,50", misplaced_comma, not_a_number},
        {"1,00.0", misplaced_comma, not_a_number},
        {" 4,0 ", misplaced_comma, misplaced_comma},
        {"12a,5", not_a_number, not_a_number},
        {",,,", not_a_number, not_a_number},
        {"", not_a_number, not_a_number},
        {"9007199254740,992", misplaced_comma, not_a_number},
    };
    for (const reading_case& c : cases) {
        // Variants are equal only if they hold the same alternative and the same value, so a
        // number can't pass for a refusal.
        EXPECT_EQ(read_real_text(c.text), c.as_real) << '"' << c.text << '"';
        EXPECT_EQ(read_integer_text(c.text), c.as_integer) << '"' << c.text << '"';
    }
}

struct reformat_case {
    const char* name;
    const char* typed;
    // Equal to typed, blanks and line ends included, where the text can't be read as a number.
    const char* shown;
};

void PrintTo(const reformat_case& c, std::ostream* os) {
    *os << c.name;
}

class reformat_test : public testing::TestWithParam<reformat_case> {};

TEST_P(reformat_test, shows_the_number_grouped_or_leaves_the_text) {
    EXPECT_EQ(reformat_entry_text(GetParam().typed), GetParam().shown);
}

// A point in the text decides the style. With one, the entry is shown as a real with at least one
// decimal, so "65." becomes "65.0"; without one it is treated as an integer, so "1e5" stays as
// typed although parse_real would take it. Hence also "-0" loses its sign and "-0.0" keeps it.
// Whole numbers are regrouped even past the limit of parse_integer, as the 30-digit row shows.
// Reals turn to scientific form when very small or from 1e16 on, and keep only the digits that a
// double needs.
INSTANTIATE_TEST_SUITE_P(
    table, reformat_test,
    testing::Values(reformat_case{"trailing_point", "7.", "7.0"}, reformat_case{"leading_point", ".5", "0.5"},
                    reformat_case{"trailing_zero", "7.50", "7.5"}, reformat_case{"plus_sign", "+3.0", "3.0"},
                    reformat_case{"real_minus_zero", "-0.0", "-0.0"},
                    reformat_case{"integer_minus_zero", "-0", "0"},
                    reformat_case{"leading_zeros", "007", "7"},
                    reformat_case{"stray_commas_unchanged", "1,0,0,0", "1,0,0,0"},
                    reformat_case{"decimal_comma_unchanged", "7,5", "7,5"},
                    reformat_case{"both_marks_unchanged", " 1.000,50 ", " 1.000,50 "},
                    reformat_case{"separators_kept_in_place", "1,234.50", "1,234.5"},
                    reformat_case{"millions", "6000000", "6,000,000"},
                    reformat_case{"real_millions", "1000000.0", "1,000,000.0"},
                    reformat_case{"blanks_around", "  12  ", "12"}, reformat_case{"letter", "12a", "12a"},
                    reformat_case{"pasted_cell", "25000\n", "25,000"},
                    reformat_case{"pasted_real_cell", "\t7.50\r\n", "7.5"},
                    reformat_case{"inner_newline_unchanged", "12\n000", "12\n000"},
                    reformat_case{"newlines_only_unchanged", "\n\n", "\n\n"},
                    reformat_case{"inner_blank", "12 000", "12 000"}, reformat_case{"currency", "$12", "$12"},
                    reformat_case{"percent", "12%", "12%"}, reformat_case{"comma_alone", ",", ","},
                    reformat_case{"empty", "", ""}, reformat_case{"blanks_only", "   ", "   "},
                    reformat_case{"age_with_point", "65.", "65.0"},
                    reformat_case{"age_with_half", "65.5", "65.5"},
                    reformat_case{"exponent_without_point", "1e5", "1e5"},
                    reformat_case{"failure_keeps_commas", "1,2a", "1,2a"},
                    reformat_case{"negative_grouped", "-1234567", "-1,234,567"},
                    reformat_case{"negative_real_grouped", "-1234.5", "-1,234.5"},
                    reformat_case{"longer_than_any_machine_integer", "123456789012345678901234567890",
                                  "123,456,789,012,345,678,901,234,567,890"},
                    reformat_case{"small_real_goes_scientific", "0.000005", "5e-06"},
                    reformat_case{"large_real_goes_scientific", "10000000000000000.0", "1e+16"},
                    reformat_case{"largest_positional", "999999999999999.9", "999,999,999,999,999.9"},
                    reformat_case{"too_many_digits", "0.12345678901234567890", "0.12345678901234568"},
                    reformat_case{"real_overflow_unchanged", "1e999.0", "1e999.0"},
                    reformat_case{"inf_unchanged", "inf.", "inf."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvantis
