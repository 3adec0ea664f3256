/*
 * Pins down the text that the formatting functions give for money, percentages, counts, ordinals
 * and plain numbers. Tables of rows hold the expected strings, chosen around the points where the
 * form changes: rounding ties, the K and MM thresholds, the switch to exponents, signed zeros,
 * infinities and NaN. Money is also compared with a second rendering built on std::to_chars, over
 * fixed edge values and a large seeded random sample. The comparisons are of whole strings nearly
 * throughout, so a change of one character in the output fails here.
 */
#include "engine/format.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvantis {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
// Negating it sets the sign bit, so the rows with -nan check that this sign is not printed,
// whereas the sign of a zero or an infinity is.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One value with both of its dollar texts: in full with cents and commas, and in the short form
// that scales by K from 1,000 and by MM from 1,000,000.
struct money_case {
    const char* name;
    double value;
    const char* money;
    const char* short_form;
};

void PrintTo(const money_case& c, std::ostream* os) {
    *os << c.name;
}

class money_test : public testing::TestWithParam<money_case> {};

TEST_P(money_test, renders_dollars) {
    EXPECT_EQ(format_money(GetParam().value), GetParam().money);
    EXPECT_EQ(format_short(GetParam().value), GetParam().short_form);
}

// The short form picks its unit from the value before rounding, so 999.999 stays unscaled and
// reads $1000.00, and 999999.96 reads $1000.0K. Negative amounts are never scaled and get no
// commas there: -6000000 is $-6000000.00. Rounding works on the exact double with ties to even:
// 2250 is exactly 2.25 thousands and gives 2.2, while 1.35 is held slightly above the half and
// gives 1.4. A residue such as -3e-9 rounds to zero but keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    table, money_test,
    testing::Values(money_case{"zero", 0.0, "$0.00", "$0.00"}, money_case{"half", 0.5, "$0.50", "$0.50"},
                    money_case{"two_and_a_half", 2.5, "$2.50", "$2.50"},
                    money_case{"negative", -2.5, "$-2.50", "$-2.50"},
                    money_case{"thousand_threshold", 1000.0, "$1,000.00", "$1.0K"},
                    money_case{"million_threshold", 1000000.0, "$1,000,000.00", "$1.0MM"},
                    money_case{"six_million", 6000000.0, "$6,000,000.00", "$6.0MM"},
                    money_case{"negative_six_million", -6000000.0, "$-6,000,000.00", "$-6000000.00"},
                    money_case{"negative_zero", -0.0, "$-0.00", "$-0.00"},
                    money_case{"tiny_negative_residue", -3e-9, "$-0.00", "$-0.00"},
                    money_case{"tiny_positive_residue", 3e-9, "$0.00", "$0.00"},
                    money_case{"not_a_number", nan, "$nan", "$nan"},
                    money_case{"negative_not_a_number", -nan, "$nan", "$nan"},
                    money_case{"infinity", inf, "$inf", "$infMM"},
                    money_case{"negative_infinity", -inf, "$-inf", "$-inf"},
                    money_case{"held_above_half", 1350.0, "$1,350.00", "$1.4K"},
                    money_case{"exact_half_thousands", 2250.0, "$2,250.00", "$2.2K"},
                    money_case{"exact_half_millions", 1250000.0, "$1,250,000.00", "$1.2MM"},
                    money_case{"cent_tie_held_below", 0.125, "$0.12", "$0.12"},
                    money_case{"cent_tie_held_exactly_odd", 0.375, "$0.38", "$0.38"},
                    money_case{"just_below_thousand", 999.999, "$1,000.00", "$1000.00"},
                    money_case{"just_below_million", 999999.96, "$999,999.96", "$1000.0K"},
                    money_case{"thousand_millions", 1e9, "$1,000,000,000.00", "$1000.0MM"},
                    money_case{"negative_thousand_millions", -1e9, "$-1,000,000,000.00", "$-1000000000.00"},
                    money_case{"huge_prints_every_digit", 1e20, "$100,000,000,000,000,000,000.00",
                               "$100000000000000.0MM"}),
    [](const auto& info) { return std::string(info.param.name); });

// A double this large is a whole number with hundreds of digits, and it is not exactly 10^308. The
// text must show the digits of the value held, not 17 significant digits padded with zeros.
TEST(format_money_test, largest_values_print_their_exact_digits) {
    EXPECT_EQ(
        format_money(1e308),
        "$100,000,000,000,000,001,097,906,362,944,045,541,740,492,309,677,311,846,336,810,682,903,157,585,"
        "404,911,491,537,163,328,978,494,688,899,061,249,669,721,172,515,611,590,283,743,140,088,328,307,009,"
        "198,146,046,031,271,664,502,933,027,185,697,489,699,588,559,043,338,384,466,165,001,178,426,897,626,"
        "212,945,177,628,091,195,786,707,458,122,783,970,171,784,415,105,291,802,893,207,873,272,974,885,715,"
        "430,223,118,336.00");
    // Only the two ends are compared: the first 14 characters show the sign after the dollar and
    // the leading groups, the last 11 show that the final digits are exact as well.
    const std::string largest = format_money(-std::numeric_limits<double>::max());
    EXPECT_EQ(largest.substr(0, 14), "$-179,769,313,");
    EXPECT_EQ(largest.substr(largest.size() - 11), ",858,368.00");
}

// What money must read: the exact held value rounded to cents, ties to even, as to_chars writes it.
std::string money_by_to_chars(double value) {
    // The longest text is that of the largest double: 309 integer digits, a point and two
    // decimals, 312 characters in all.
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 2);
    const std::string_view fixed(buffer, static_cast<std::size_t>(end.ptr - buffer));
    // Fixed notation with two decimals has a point for every finite value, and the values passed
    // in are all finite. An infinity or a NaN would have none, and the substr calls below would
    // break.
    const std::size_t point = fixed.find('.');
    // signbit is used because -0.0 < 0 is false, yet -0.0 must read $-0.00. The sign was taken off
    // before to_chars, so group_thousands gets digits alone; its commas are checked by its own
    // test below.
    return std::string("$") + (std::signbit(value) ? "-" : "") + group_thousands(fixed.substr(0, point)) +
           std::string(fixed.substr(point));
}

class money_digits : public seeded_test {};

// Below 2^56 dollars money is written from exact cents, above it by to_chars: both must give the same digits,
// at the seam between them, at exact half cents, for subnormals, and for doubles drawn from every binade.
TEST_F(money_digits, are_the_exact_value_rounded_to_cents_ties_to_even) {
    // From 2^56 upwards doubles are 16 apart, so there are no cents to round there, while the
    // neighbour just below the seam is 8 less.
    const double seam = std::ldexp(1.0, 56);
    // Decimals such as 1.005 and 2.675 look like half cents but are held slightly below them, so
    // they give 1.00 and 2.67, while 0.005 is held slightly above and gives 0.01. At 1e15 doubles
    // are 0.125 apart, so 1e15 + 0.125 is held exactly and is a true tie.
    std::vector<double> values{std::nextafter(seam, 0.0),
                               seam,
                               std::nextafter(seam, 1e300),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               0.005,
                               0.015,
                               0.025,
                               1.005,
                               2.675,
                               1e15 + 0.125,
                               0.3};
    // These are the 52 fraction bits of a double. Joined below to an exponent field of at most
    // 1093, they leave the sign bit clear and can never form an infinity or a NaN, whose field is
    // 2047. A field of 0 gives zero or a subnormal.
    std::uniform_int_distribution<std::uint64_t> mantissa(0, (std::uint64_t{1} << 52) - 1);
    std::uniform_int_distribution<std::uint64_t> binade(0, 1023 + 70); // up to about 2^70
    // The bound of 2^50 keeps each integer exact as a double, and dividing by 8 only changes the
    // exponent, so the quotient is exact too, up to 2^47 dollars.
    std::uniform_int_distribution<std::int64_t> eighths(-(std::int64_t{1} << 50), std::int64_t{1} << 50);
    for (int i = 0; i < 100'000; ++i) {
        // Drawing the exponent evenly gives tiny and huge amounts the same weight. A uniform draw
        // over the values themselves would fall almost wholly in the top few binades.
        values.push_back(std::bit_cast<double>((binade(rng) << 52) | mantissa(rng)));
        // Odd eighths are exact half cents: 0.125 is 12.5 cents.
        values.push_back(static_cast<double>(eighths(rng)) / 8.0);
    }
    for (const double value : values) {
        // ASSERT stops at the first mismatch instead of reporting thousands, and the hexfloat text
        // gives the exact bits to reproduce it.
        ASSERT_EQ(format_money(value), money_by_to_chars(value)) << std::hexfloat << value;
        ASSERT_EQ(format_money(-value), money_by_to_chars(-value)) << std::hexfloat << value;
    }
}

// One value in two forms: real is the shortest text that reads back to the same double, with ".0"
// on whole numbers, and fixed1 is rounded to one decimal and never uses an exponent.
struct real_case {
    const char* name;
    double value;
    const char* real;
    const char* fixed1;
};

void PrintTo(const real_case& c, std::ostream* os) {
    *os << c.name;
}

class real_test : public testing::TestWithParam<real_case> {};

TEST_P(real_test, renders_percentages) {
    EXPECT_EQ(format_real(GetParam().value), GetParam().real);
    EXPECT_EQ(format_fixed1(GetParam().value), GetParam().fixed1);
}

// The shortest form is positional from 1e-4 up to just below 1e16 and has an exponent outside that
// range, as the rows on each side of both limits show. One decimal rounds the held value with ties
// to even: 7.25 is exact and gives 7.2, 0.35 is held below the half and gives 0.3, 0.45 is held
// above it and gives 0.5. A small negative that rounds to zero keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    table, real_test,
    testing::Values(
        real_case{"whole", 15.0, "15.0", "15.0"}, real_case{"half", 7.5, "7.5", "7.5"},
        real_case{"exact_tie", 7.25, "7.25", "7.2"}, real_case{"negative_exact_tie", -7.25, "-7.25", "-7.2"},
        real_case{"tenth", 0.1, "0.1", "0.1"}, real_case{"zero", 0.0, "0.0", "0.0"},
        real_case{"negative_zero", -0.0, "-0.0", "-0.0"},
        real_case{"ten_to_sixteen", 1e16, "1e+16", "10000000000000000.0"},
        real_case{"small", 1.5e-05, "1.5e-05", "0.0"},
        real_case{"small_negative", -1.5e-05, "-1.5e-05", "-0.0"},
        real_case{"held_below_half", 0.35, "0.35", "0.3"}, real_case{"held_above_half", 0.45, "0.45", "0.5"},
        real_case{"largest_positional", 9999999999999998.0, "9999999999999998.0", "9999999999999998.0"},
        real_case{"two_to_fifty_three", 9007199254740992.0, "9007199254740992.0", "9007199254740992.0"},
        real_case{"smallest_positional", 1e-4, "0.0001", "0.0"},
        real_case{"just_below_positional", 9.999e-05, "9.999e-05", "0.0"},
        real_case{
            "hundredth_power", 1e100, "1e+100",
            "10000000000000000159028911097599180468360808563945281389781327557747838772170381060813469985856"
            "815104.0"},
        real_case{"three_digit_negative_exponent", 1.25e-300, "1.25e-300", "0.0"},
        real_case{"smallest_subnormal", 5e-324, "5e-324", "0.0"},
        real_case{"sum_of_tenths", 0.1 + 0.2, "0.30000000000000004", "0.3"},
        real_case{"fraction_and_integer", 123456.789, "123456.789", "123456.8"},
        real_case{"not_a_number", nan, "nan", "nan"}, real_case{"infinity", inf, "inf", "inf"},
        real_case{"negative_infinity", -inf, "-inf", "-inf"}),
    [](const auto& info) { return std::string(info.param.name); });

// Commas must not reach the decimals, as 0.000123 shows, nor a number written with an exponent,
// which passes through as it is.
TEST(format_real_grouped_test, groups_only_the_integer_part_of_the_positional_form) {
    EXPECT_EQ(format_real_grouped(1000000.0), "1,000,000.0");
    EXPECT_EQ(format_real_grouped(-1234.5), "-1,234.5");
    EXPECT_EQ(format_real_grouped(123.0), "123.0");
    EXPECT_EQ(format_real_grouped(0.000123), "0.000123");
    EXPECT_EQ(format_real_grouped(1e16), "1e+16");
    EXPECT_EQ(format_real_grouped(1234567.0e20), "1.234567e+26");
    EXPECT_EQ(format_real_grouped(-std::numeric_limits<double>::max()), "-1.7976931348623157e+308");
}

// Unlike format_real, this takes whichever notation is shorter: 350000 has 6 characters against 7
// for 3.5e+05, and 1e+16 has 5 against 17. Negative zero keeps its sign, so the text still reads
// back to the same value, but NaN drops it.
TEST(format_shortest_test, writes_the_fewest_characters_a_reader_needs) {
    const std::pair<double, const char*> rows[] = {
        {350000.0, "350000"}, // a whole number has no ".0" and no exponent while that is shorter
        {7.25, "7.25"},       {0.1 + 0.2, "0.30000000000000004"},
        {1e16, "1e+16"},      {1.5e-05, "1.5e-05"},
        {-2.5, "-2.5"},       {-0.0, "-0"},
        {0.0, "0"},           {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
        {5e-324, "5e-324"},   {inf, "inf"},
        {-inf, "-inf"},       {nan, "nan"},
        {-nan, "nan"},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(format_shortest(value), text) << text;
}

// The lowest 64-bit integer has no positive counterpart, so code that negated the value before
// writing its digits would overflow on the last case.
TEST(format_whole_test, renders_plain_digits) {
    EXPECT_EQ(format_whole(45), "45");
    EXPECT_EQ(format_whole(-3), "-3");
    EXPECT_EQ(format_whole(0), "0");
    EXPECT_EQ(format_whole(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

// Six digits guard against a leading comma when the length is a multiple of three, and an empty
// text must stay empty.
TEST(group_thousands_test, groups_from_the_right) {
    const std::pair<const char*, const char*> rows[] = {{"", ""},
                                                        {"1", "1"},
                                                        {"123", "123"},
                                                        {"1234", "1,234"},
                                                        {"123456", "123,456"},
                                                        {"1234567", "1,234,567"}};
    for (const auto& [digits, grouped] : rows)
        EXPECT_EQ(group_thousands(digits), grouped) << digits;
}

// The words end at twelve: 13 is the first count in digits, and from 1,000 those digits are
// grouped. A negative count is written in digits however small it is.
TEST(format_count_test, writes_small_counts_in_words_and_larger_ones_in_digits) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "zero"},    {1, "one"}, {2, "two"},       {6, "six"},
        {12, "twelve"}, {13, "13"}, {1'024, "1,024"}, {-1, "-1"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(format_count(count), text) << count;
}

// The last two digits are looked at before the last one: 11, 12, 13 and 111 take "th", while 21,
// 22 and 101 follow their last digit. A negative number takes the suffix of its magnitude, so -1
// is -1st.
TEST(format_ordinal_test, takes_the_suffix_of_its_last_digits_with_the_teens_apart) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},   {5, "5th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"}, {50, "50th"}, {95, "95th"},
        {101, "101st"}, {111, "111th"}, {0, "0th"},   {-1, "-1st"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(format_ordinal(value), text) << value;
}

} // namespace
} // namespace corvantis
