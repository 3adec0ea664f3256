#include "drawing/text_wrap.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <ostream>

namespace corvantis {
namespace {

int one_px_per_char(const QString& s) {
    return static_cast<int>(s.size());
}

struct wrap_case {
    const char* name;
    const char* text;
    int wrap_px;
    QStringList expected;
};

void PrintTo(const wrap_case& c, std::ostream* os) {
    *os << c.name;
}

class wrapping : public ::testing::TestWithParam<wrap_case> {};

TEST_P(wrapping, lines) {
    const wrap_case& c = GetParam();
    EXPECT_EQ(wrap_lines(QString::fromUtf8(c.text), c.wrap_px, one_px_per_char), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    cases, wrapping,
    ::testing::Values(wrap_case{"fits", "abc def", 7, {"abc def"}},
                      wrap_case{"breaks_at_the_space_that_overflows", "abc def", 6, {"abc", "def"}},
                      wrap_case{"greedy_fill", "aa bb cc dd", 5, {"aa bb", "cc dd"}},
                      wrap_case{"line_breaks_kept_and_empty_lines_stay", "ab\n\ncd", 10, {"ab", "", "cd"}},
                      wrap_case{"leading_spaces_kept", "    ab cd", 9, {"    ab cd"}},
                      wrap_case{"leading_spaces_count_towards_width", "    ab cd", 6, {"    ab", "cd"}},
                      wrap_case{"long_word_cut_between_characters", "abcdefgh", 3, {"abc", "def", "gh"}},
                      wrap_case{"spaces_at_a_break_dropped", "ab   cd", 4, {"ab", "cd"}},
                      wrap_case{"inner_run_of_spaces_kept_when_it_fits", "ab   cd", 7, {"ab   cd"}},
                      wrap_case{"empty_text_is_one_empty_line", "", 5, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(wrap_text, no_line_of_a_real_font_exceeds_the_wrap_width) {
    const QFont font("Helvetica", 12);
    const QFontMetrics metrics(font);
    const QString text = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    const QStringList lines = wrap_text(text, font, 120).split('\n');
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), 120) << line.toStdString();
    EXPECT_EQ(lines.join(' '), text);
}

} // namespace
} // namespace corvantis
