// Seeded random properties. Each test prints its seed; to replay one, run
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='property_test.*'
#include "engine/format.h"
#include "engine/numeric.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace corvantis {
namespace {

// Generators for the two properties below: finite doubles for the formatting round trip, and typed
// text for the reformatting one. Their draws come from the seeded base class, so changing the
// number or order of draws changes what a given seed replays.
class property_test : public seeded_test {
  protected:
    // Random bit patterns cover subnormals and every exponent; decimal-looking values cover typed amounts.
    double any_finite_double() {
        // Draws again on an infinity or NaN, which random bits can produce.
        for (;;) {
            double v = 0.0;
            switch (below(3)) {
            case 0:
                v = std::bit_cast<double>(rng());
                break;
            case 1:
                // A whole number divided by a power of ten from 10^0 to 10^7, such as 12345 / 10^2
                // = 123.45.
                v = static_cast<double>(static_cast<std::int64_t>(below(2'000'000'000'000))) /
                    std::pow(10.0, static_cast<double>(below(8)));
                break;
            default:
                // Powers of two from 2^-1074, the smallest subnormal, upwards. Exponents 1024 and
                // 1025 overflow to infinity.
                v = std::ldexp(1.0, static_cast<int>(below(2100)) - 1074) * (below(2) ? -1 : 1);
                // Steps to the neighbour nearer zero, since the spacing of doubles changes at a
                // power of two. From infinity this step gives the largest finite double.
                if (below(2))
                    v = std::nextafter(v, 0.0);
            }
            if (std::isfinite(v))
                return v;
        }
    }

    // May start with zeros, and is empty for a count of 0.
    std::string digits(std::size_t count) {
        std::string s;
        for (std::size_t i = 0; i < count; ++i)
            s.push_back(static_cast<char>('0' + below(10)));
        return s;
    }

    // Text a user might type: numbers in many spellings, stray commas, blanks and some junk.
    std::string typed_text() {
        std::string text;
        switch (below(4)) {
        case 0: { // a double in fixed, scientific or general form with a random precision
            // Large enough for the longest fixed form: 309 digits, a sign, a point and 24
            // decimals.
            char buffer[512];
            const std::chars_format formats[] = {std::chars_format::fixed, std::chars_format::scientific,
                                                 std::chars_format::general};
            double v = any_finite_double();
            // Brings half of the huge values below 1e40, so that not all of them print as very
            // long digit strings.
            if (std::fabs(v) > 1e40 && below(2))
                v = std::fmod(v, 1e40);
            // to_chars writes no terminating zero, so the returned end pointer marks the length.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, formats[below(3)],
                                           static_cast<int>(below(25)))
                                 .ptr;
            text.assign(buffer, end);
            break;
        }
        case 1: // an integer of any length, leading zeros included
            // Up to 35 digits, well past the 19 that a signed 64-bit integer can hold.
            text = digits(1 + below(35));
            break;
        case 2: // digits around a point, with or without an exponent
            // Either side may be empty, so a lone "." is possible too.
            text = digits(below(6)) + "." + digits(below(6));
            if (below(2))
                text += std::string(below(2) ? "e" : "E") + (below(2) ? "-" : "+") + digits(1 + below(3));
            break;
        default: {
            const char alphabet[] = "0123456789.,+-eE \tx$%";
            // The length is drawn once, in the initialiser; in the condition it would be drawn
            // anew on each pass. The index leaves out the literal's terminating zero.
            for (std::size_t i = 0, n = below(10); i < n; ++i)
                text.push_back(alphabet[below(sizeof alphabet - 1)]);
        }
        }
        // The text may already have a sign, which gives inputs such as "--5".
        if (below(3) == 0)
            text.insert(0, 1, below(2) ? '-' : '+');
        for (std::size_t i = 0, n = below(3); i < n; ++i)
            text.insert(below(text.size() + 1), 1, ',');
        if (below(4) == 0)
            text = " " + text + "\t";
        return text;
    }
};

// Two empty results count as the same. Comparing bits tells -0.0 from 0.0, which == would not.
bool same_bits(std::optional<double> a, std::optional<double> b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b);
}

TEST_F(property_test, format_real_reads_back_as_the_same_double) {
    for (int i = 0; i < 200'000; ++i) {
        const double v = any_finite_double();
        const std::string shown = format_real(v);
        ASSERT_TRUE(same_bits(parse_real(shown), v)) << shown << " from " << v;
        // Grouped text has its commas taken out before it is parsed.
        ASSERT_TRUE(same_bits(parse_real(strip_commas(format_real_grouped(v))), v)) << format_real_grouped(v);
        ASSERT_TRUE(same_bits(parse_real(format_shortest(v)), v)) << format_shortest(v);
    }
}

TEST_F(property_test, reformatting_twice_equals_once_and_keeps_the_number) {
    for (int i = 0; i < 200'000; ++i) {
        const std::string typed = typed_text();
        const std::string once = reformat_entry_text(typed);
        // Formatting its own output must change nothing.
        ASSERT_EQ(reformat_entry_text(once), once) << '"' << typed << '"';

        const std::string before = strip_commas(typed);
        const std::string after = strip_commas(once);
        ASSERT_EQ(parse_integer(before), parse_integer(after)) << '"' << typed << "\" -> \"" << once << '"';
        const auto real_before = parse_real(before);
        const auto real_after = parse_real(after);
        // Text with a point must keep even the sign of a zero, as in "-0.0".
        if (before.find('.') != std::string::npos) {
            ASSERT_TRUE(same_bits(real_before, real_after)) << '"' << typed << "\" -> \"" << once << '"';
        } else {
            // Integer text is rendered as an integer, which has no negative zero: "-0" shows as "0".
            ASSERT_EQ(real_before, real_after) << '"' << typed << "\" -> \"" << once << '"';
        }
    }
}

} // namespace
} // namespace corvantis
