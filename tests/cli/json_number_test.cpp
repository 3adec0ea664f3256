#include "cli/outputs.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace corvantis {
namespace {

// JSON has no inf or nan, and a reader that takes "-0" for the integer 0 loses the sign.
TEST(append_json_number, writes_valid_json_that_reads_back_to_the_same_bits) {
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {0.0, "0"},
        {-0.0, "-0.0"},
        {72660.07999999999, "72660.07999999999"},
        {1e16, "1e+16"},
        {5e-324, "5e-324"},
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& [value, text] : cases) {
        std::string out;
        cli::append_json_number(out, value);
        EXPECT_EQ(out, text) << value;
        if (out == "null")
            continue;
        double back = 1.0;
        std::from_chars(out.data(), out.data() + out.size(), back);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << out;
    }
}

// Plan names come from file names, which may hold anything but a slash and a NUL.
TEST(append_json_string, escapes_quotes_backslashes_and_control_characters_and_keeps_utf8) {
    const std::pair<std::string_view, const char*> cases[] = {
        {"Plan A", R"("Plan A")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\plans)", R"("C:\\plans")"},
        {"two\nlines\ttab\x01\x1f", R"("two\u000alines\u0009tab\u0001\u001f")"},
        {"Zo\u00eb \u2212 \u2014", "\"Zo\u00eb \u2212 \u2014\""},
        {"", R"("")"},
    };
    for (const auto& [text, json] : cases) {
        std::string out;
        cli::append_json_string(out, text);
        EXPECT_EQ(out, json) << text;
    }
}

} // namespace
} // namespace corvantis
