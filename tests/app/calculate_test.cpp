/*
 * Fills the main form with rows of text, presses its calculate button and checks what the window
 * hands on: a message box or an opened projection. The form is built on services from a recorder,
 * whose messages and opened lists the tests read after the press. Tests that ask where the
 * keyboard went show and activate the window first and press a real key; those that only look at
 * projections call click() on a window never shown. Typed rows follow the order of form.entries,
 * so an index names the same field in each test.
 */
#include "app/calculate.h"
#include "app/main_window.h"
#include "app_test_support.h"
#include "engine/calculation.h"
#include "figures/target_ages.h"
#include "ui/input_check.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

#include <array>

namespace corvantis {
namespace {

using fields = std::array<const char*, form_field_count>;

// The thousands commas are part of the test: 6,000 and 40,000 must arrive in the projection as
// 6000.0 and 40000.0.
constexpr fields valid = {"30", "65", "7", "6,000", "10,000", "15", "25", "40,000"};

// One refused form. The message is compared whole, line break included, so a changed label or full
// stop fails the row.
struct error_case {
    const char* name;
    fields typed;
    const char* message;
    std::size_t focused; // the field that takes the keyboard once the box has closed
};

// GoogleTest finds this by the argument's namespace when it prints a parameter; without it a
// failing row would be shown as the raw bytes of the struct.
void PrintTo(const error_case& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state: the test body builds a new recorder and window for each row, so no mark or focus
// carries over from one row to the next.
class calculate_errors : public ::testing::TestWithParam<error_case> {};

TEST_P(calculate_errors, first_failure_in_reading_order_is_shown) {
    testing_support::recorder record;
    QWidget root;
    root.show();
    main_form form = build_main_window(&root, record.services());
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus check at the end depends on this activation and the wait after it.
    QApplication::setActiveWindow(&root);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    for (std::size_t i = 0; i < form_field_count; ++i)
        form.entries[i]->setText(GetParam().typed[i]);
    // The keyboard starts on the button, so finding it in a field afterwards proves that the
    // refusal moved it. Space presses a focused button.
    form.calc_button->setFocus();
    QTest::keyClick(form.calc_button, Qt::Key_Space);

    // An assertion that stops the test, since the next check indexes the list. One message also
    // means that a form with several faults brings up a single box.
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0],
              (testing_support::shown_message{message_kind::error, "Input Error", GetParam().message}));
    EXPECT_TRUE(record.opened.empty());
    for (std::size_t i = 0; i < form_field_count; ++i)
        EXPECT_EQ(form.entries[i]->text(), GetParam().typed[i]) << "calculate changed the form";
    EXPECT_EQ(QApplication::focusWidget(), form.entries[GetParam().focused]);
}

// The general message names, on a second line, every field whose text is not a number of its kind.
#define NUMBERS "Please enter valid numeric values for all fields.\n"
// The limit is strict: 65 against 65 is refused. That row has letters in the growth field too, yet
// gets this text, so the ages are compared before the later fields are reported.
constexpr const char* end_age = "End Age must be greater than Current Age.";
// The age limit is on the difference: 100,031 less 30 is 100,001, one year too many, and the focus
// goes to the end age, not the current one.
constexpr std::size_t end_age_field = 1;
// Its two rows sit one step outside each limit, at 0 and at 100,001.
constexpr std::size_t period_field = 6;

// The order of the checks is the engine's and is tested there; these rows show what the window adds: the
// engine's message as the box's text, and after the general message a line naming every field to check.
INSTANTIATE_TEST_SUITE_P(
    order, calculate_errors,
    ::testing::Values(
        error_case{"all_empty",
                   {"", "", "", "", "", "", "", ""},
                   NUMBERS "Check: Current Age, End Age, Assumed Growth (%), Annual Contributions, Starting "
                           "Principal, Long Term Capital Gains Tax Rate (%), Desired Distribution Period "
                           "(years), Desired Annual Distribution.",
                   0},
        error_case{"letters_before_the_end_age_test",
                   {"x", "10", "", "", "", "", "", ""},
                   NUMBERS
                   "Check: Current Age, Assumed Growth (%), Annual Contributions, Starting Principal, "
                   "Long Term Capital Gains Tax Rate (%), Desired Distribution Period (years), Desired "
                   "Annual Distribution.",
                   0},
        error_case{"letters_then_a_decimal_comma",
                   {"30", "65", "x", "6000", "1,00", "15", "25", "40000"},
                   NUMBERS "Check: Assumed Growth (%), Starting Principal.",
                   2},
        error_case{"end_age_equal_beats_letters_later",
                   {"65", "65", "abc", "", "", "", "", ""},
                   end_age,
                   end_age_field},
        error_case{"end_age_too_far",
                   {"30", "100,031", "7", "6000", "10000", "15", "25", "40000"},
                   "End Age must be at most 100,000 years after Current Age.",
                   end_age_field},
        error_case{"no_period",
                   {"30", "65", "7", "6000", "10000", "15", "0", "40000"},
                   "Desired Distribution Period must be greater than 0.",
                   period_field},
        error_case{"period_too_long",
                   {"30", "65", "7", "6000", "10000", "15", "100,001", "40000"},
                   "Desired Distribution Period must be at most 100,000 years.",
                   period_field},
        error_case{"decimal_comma",
                   {"30", "65", "7,5", "6000", "10000", "15", "25", "40000"},
                   R"(Assumed Growth (%): "7,5" is not a number. )"
                   "Write decimals with a point (7.5) and thousands with commas (10,000).",
                   2}),
    [](const auto& info) { return std::string(info.param.name); });
#undef NUMBERS

// After the box, the user is at the first field it named; every named field keeps a red border until it is
// edited, and leaving it without an edit (its re-format included) keeps the mark.
TEST(calculate, the_fields_named_take_the_focus_and_a_mark_until_edited) {
    testing_support::recorder record;
    QWidget root;
    root.show();
    main_form form = build_main_window(&root, record.services());
    QApplication::setActiveWindow(&root);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    // Two texts fail, at indexes 2 and 4, with a good one between them that must stay unmarked.
    // One Backspace makes 7% a plain 7.
    const fields typed = {"30", "65", "7%", "6,000", "10 000", "15", "25", "40,000"};
    for (std::size_t i = 0; i < form_field_count; ++i)
        form.entries[i]->setText(typed[i]);
    form.calc_button->setFocus();
    QTest::keyClick(form.calc_button, Qt::Key_Space);

    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_TRUE(record.messages[0].text.endsWith("\nCheck: Assumed Growth (%), Starting Principal."));
    EXPECT_EQ(QApplication::focusWidget(), form.entries[2]);
    for (std::size_t i = 0; i < form_field_count; ++i)
        EXPECT_EQ(has_input_error_mark(form.entries[i]), i == 2 || i == 4) << i;
    // Column 0 at half height lies on the left border, away from the corners and the text.
    const QColor marked = form.entries[2]->grab().toImage().pixelColor(0, form.entries[2]->height() / 2);
    EXPECT_EQ(marked, QColor(theme::short_red));

    // Left unedited, through the field that holds the focus too.
    QTest::keyClick(form.entries[2], Qt::Key_Tab);
    EXPECT_TRUE(has_input_error_mark(form.entries[2]));
    form.entries[2]->setFocus();
    // Expecting 7 and not an empty field relies on the text not being selected here: setFocus()
    // without a reason does not count as entry by Tab.
    QTest::keyClick(form.entries[2], Qt::Key_Backspace);
    EXPECT_EQ(form.entries[2]->text(), "7");
    EXPECT_FALSE(has_input_error_mark(form.entries[2]));
    // An edit clears the mark of its own field only; index 4 has not been touched.
    EXPECT_TRUE(has_input_error_mark(form.entries[4]));
}

TEST(calculate, success_hands_a_new_projection_of_the_form_to_the_opener) {
    testing_support::recorder record;
    QWidget root;
    main_form form = build_main_window(&root, record.services());
    for (std::size_t i = 0; i < form_field_count; ++i)
        form.entries[i]->setText(valid[i]);
    form.calc_button->click();
    form.check_derisk->setChecked(true);
    // Exponent notation is accepted as well, and gives 100000.0 in the second projection.
    form.entries[7]->setText("1e5");
    form.calc_button->click();

    EXPECT_TRUE(record.messages.empty());
    ASSERT_EQ(record.opened.size(), 2u);
    const projection& first = *record.opened[0];
    EXPECT_EQ(first.current_age, 30);
    EXPECT_EQ(first.end_age, 65);
    EXPECT_EQ(first.annual_contrib, 6000.0);
    EXPECT_EQ(first.distribution_years, 25);
    EXPECT_EQ(first.desired_annual_distribution_input, 40000.0);
    EXPECT_FALSE(first.do_not_derisk);
    EXPECT_EQ(first.distribution_growth_rate, 0.05);
    // One result for each of the 25 distribution years.
    EXPECT_EQ(first.max_distribution_results.size(), 25u);

    const projection& second = *record.opened[1];
    EXPECT_NE(record.opened[0], record.opened[1]);
    // The ticked box means true here, and the distribution growth rate goes from 0.05 to 0.075
    // with it, the typed growth being the same both times.
    EXPECT_TRUE(second.do_not_derisk);
    EXPECT_EQ(second.distribution_growth_rate, 0.075);
    EXPECT_EQ(second.desired_annual_distribution_input, 100000.0);
    EXPECT_EQ(first.desired_annual_distribution_input, 40000.0) << "an earlier projection changed";
}

// The one cause of a figure too large that is not refused: a target age far past the end age, in the Summary.
TEST(calculate, target_age_beyond_the_double_range_opens_with_too_large_in_its_row) {
    testing_support::recorder record;
    QWidget root;
    main_form form = build_main_window(&root, record.services());
    // Growth of 100,000 percent multiplies money by 1001 a year. From 1e100 that is about 1e295
    // after 65 years, still a double, but past the limit of about 1.8e308 by year 70. The end age
    // of 1 keeps the projection itself far below it.
    const fields typed = {"0", "1", "100,000", "0", "1e100", "15", "1", "0"};
    for (std::size_t i = 0; i < form_field_count; ++i)
        form.entries[i]->setText(typed[i]);
    form.calc_button->click();

    EXPECT_TRUE(record.messages.empty());
    ASSERT_EQ(record.opened.size(), 1u);
    const auto rows = target_age_rows(*record.opened[0]);
    EXPECT_NE(rows[1].gross_gains, too_large_text) << "age 65 is still within range";
    EXPECT_EQ(rows[2].gross_gains, too_large_text);
    EXPECT_EQ(rows[2].gross_taxation, too_large_text);
}

} // namespace
} // namespace corvantis
