/*
 * Drives the program through key events, from agreeing to the disclaimer to the windows opened
 * from the results, and checks what opens and what the labels say. The keyboard_only fixture
 * replaces the open_results service, so that a calculation is recorded and a real results window
 * opened. A test calls agree_by_keyboard first, which sets root_, then fill_and_calculate, after
 * which results_ is set; reach needs both. press sends its key to whatever has the focus, so a
 * wrong Tab order shows as a failed assertion.
 */
#include "app/startup.h"
#include "app_test_support.h"
#include "results/results_window.h"
#include "widget_queries.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>

namespace corvantis {
namespace {

using testing_support::give_keyboard_to;
using testing_support::tab_to;

// Null when no window of the program is active, even if a window has a focus child of its own.
QWidget* focused() {
    return QApplication::focusWidget();
}

// Looks up the focus anew at each call, since the previous key may have moved it. Without a
// focused widget the test fails here and no key is sent.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), key, modifiers);
}

// Looks among direct children, so a window opened from another child window does not count; hidden
// ones are passed over too. Null when none has the title.
QWidget* child_window_titled(QWidget* parent, const QString& title) {
    for (QWidget* window : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (window->isWindow() && window->isVisible() && window->windowTitle() == title)
            return window;
    return nullptr;
}

int child_windows_titled(QWidget* parent, const QString& title) {
    int count = 0;
    // A true condition adds 1, a false one 0.
    for (QWidget* window : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        count += window->isWindow() && window->isVisible() && window->windowTitle() == title;
    return count;
}

QString text_of(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(name);
    // A missing label gives, for instance, "<no ml_year_val>", so the comparison fails with the
    // name in its message instead of a null dereference.
    return label ? label->text() : QString("<no %1>").arg(name);
}

// The whole program from the disclaimer to the pop-ups with keys only; the window manager's part
// (which window has the keyboard) is played by give_keyboard_to.
class keyboard_only : public testing::Test {
  protected:
    void SetUp() override {
        services_ = record_.services();
        services_.open_results = [this](QWidget* root, std::shared_ptr<const projection> shown) {
            // Copied into the record before the move below empties shown.
            record_.opened.push_back(shown);
            results_ = open_results_window(root, std::move(shown));
        };
    }

    // root_ is a QPointer, so it is null if the window is already gone, and deleting null does
    // nothing.
    void TearDown() override { delete root_.data(); }

    // Agrees to the disclaimer with the key (Space unless told) on the button that holds the focus when it
    // opens.
    void agree_by_keyboard(Qt::Key key = Qt::Key_Space, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QString agreed_on;
        // Registered before start_main_window, because the disclaimer has to be answered while
        // that call runs. agreed_on is captured by reference and read once the call has returned.
        testing_support::when_found(testing_support::visible_disclaimer,
                                    [&agreed_on, key, modifiers](QWidget* disclaimer) {
                                        // If the keyboard cannot be given, the disclaimer is
                                        // closed so that the test does not wait on it; agreed_on
                                        // stays empty and the first assertion below fails. The
                                        // void() drops the bool of close(), so that the lambda
                                        // returns nothing.
                                        if (!give_keyboard_to(disclaimer) || !focused())
                                            return disclaimer->close(), void();
                                        // Taken before the key goes out, since the press may close
                                        // the disclaimer and move the focus.
                                        agreed_on = focused()->accessibleName();
                                        QTest::keyClick(focused(), key, modifiers);
                                    });
        root_ = start_main_window(services_);
        ASSERT_EQ(agreed_on, "I Agree and Understand");
        ASSERT_NE(root_, nullptr);
        // The window was active before it had fields; the first one must still be the one that types.
        QApplication::processEvents();
        // Asks the window for its own focus child, which Qt keeps even while the window is not
        // active; focused() needs the give_keyboard_to that follows.
        ASSERT_EQ(root_->focusWidget(), root_->findChild<QLineEdit*>("entry_current_age"));
        ASSERT_TRUE(give_keyboard_to(root_));
    }

    // Types one value per field, moving on with Tab, ticks the box with Space and calculates with the key
    // (Space unless told).
    void fill_and_calculate(const QStringList& values, Qt::Key calculate_key = Qt::Key_Space) {
        ASSERT_EQ(focused(), root_->findChild<QLineEdit*>("entry_current_age"));
        // The fields are not named: each value goes where the previous Tab led. The eight typical
        // values take eight Tabs to reach the check box, so a missing value or a changed Tab order
        // fails at the assertion after the loop.
        for (const QString& value : values) {
            QTest::keyClicks(focused(), value);
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(focused(), root_->findChild<QCheckBox*>("check_derisk"));
        press(Qt::Key_Space);
        press(Qt::Key_Tab);
        ASSERT_EQ(focused(), root_->findChild<QPushButton*>("calc_button"));
        press(calculate_key);
        // front() is evaluated when the assertion fails, that is, when there is a message to show.
        ASSERT_TRUE(record_.messages.empty()) << record_.messages.front().text.toStdString();
        // Set by the service from SetUp in answer to the key press above.
        ASSERT_NE(results_, nullptr);
        ASSERT_TRUE(give_keyboard_to(results_));
    }

    void reach(const char* name) {
        auto* target = results_->findChild<QWidget*>(name);
        ASSERT_NE(target, nullptr) << name;
        // Walks there with Tab rather than calling setFocus, so a control left out of the Tab
        // order fails the test.
        ASSERT_TRUE(tab_to(results_, target)) << name << " is not reachable with Tab";
    }

    testing_support::recorder record_;
    app_services services_;
    QPointer<QWidget> root_;
    QWidget* results_ = nullptr;
};

// The results window's buttons and the titles of the windows they open.
const std::pair<const char*, const char*> popup_buttons[] = {
    {"summary_button", "Summary"},
    {"calculations_button", "Calculations"},
    {"visual_button", "Visual"},
    {"tax_guide_button", "2025 Tax Guide"},
};

// In Tab order from entry_current_age. The tests below rely on 65 as the age of the first
// distribution year: year n is age 65 + n - 1.
const QStringList typical_values{"40", "65", "7", "10000", "50000", "15", "25", "40000"};

TEST_F(keyboard_only, fills_the_form_ticks_the_box_and_calculates) {
    agree_by_keyboard();
    fill_and_calculate(typical_values);
    ASSERT_EQ(record_.opened.size(), 1u);
    const projection& p = *record_.opened.front();
    EXPECT_EQ(p.current_age, 40);
    EXPECT_EQ(p.end_age, 65);
    EXPECT_EQ(p.annual_contrib, 10'000.0);
    EXPECT_EQ(p.desired_annual_distribution_input, 40'000.0);
    EXPECT_TRUE(p.do_not_derisk);
    // The digits were typed as "50000"; the field shows them with a separator.
    EXPECT_EQ(root_->findChild<QLineEdit*>("entry_starting_principal")->text(), "50,000");
}

TEST_F(keyboard_only, arrow_keys_step_the_max_years_and_run_the_update) {
    agree_by_keyboard();
    fill_and_calculate(typical_values);
    reach("max_dist_selector");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // From year 1 two steps down lead to year 3, age 65 + 2 = 67, and the step up leads back to
    // year 2. The desired year keeps its 1, because it has a selector of its own.
    EXPECT_EQ(text_of(results_, "ml_year_val"), "3");
    EXPECT_EQ(text_of(results_, "ml_age_val"), "67");
    press(Qt::Key_Up);
    EXPECT_EQ(text_of(results_, "ml_year_val"), "2");
    EXPECT_EQ(text_of(results_, "dl_year_val"), "1");
}

struct open_list_case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's bytes.
void PrintTo(const open_list_case& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface and not TestWithParam, which would bring in testing::Test a second time
// beside the one under keyboard_only.
class opening_the_list : public keyboard_only, public testing::WithParamInterface<open_list_case> {};

TEST_P(opening_the_list, then_down_and_return_pick_the_next_desired_year) {
    agree_by_keyboard();
    fill_and_calculate(typical_values);
    reach("desired_year_selector");
    auto* selector = results_->findChild<QComboBox*>("desired_year_selector");
    press(GetParam().key, GetParam().modifiers);
    ASSERT_TRUE(selector->view()->isVisible());
    // The open list is a view of its own, so the keys are sent to it directly and not through
    // press.
    QTest::keyClick(selector->view(), Qt::Key_Down);
    QTest::keyClick(selector->view(), Qt::Key_Return);
    EXPECT_FALSE(selector->view()->isVisible());
    EXPECT_EQ(text_of(results_, "dl_year_val"), "2");
    EXPECT_EQ(text_of(results_, "dl_age_val"), "66");
    EXPECT_EQ(text_of(results_, "ml_year_val"), "1");
}

const open_list_case open_list_cases[] = {
    {"f4", Qt::Key_F4, Qt::NoModifier},
    {"alt_down", Qt::Key_Down, Qt::AltModifier},
};

INSTANTIATE_TEST_SUITE_P(keys, opening_the_list, testing::ValuesIn(open_list_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(keyboard_only, space_on_each_button_opens_its_window) {
    agree_by_keyboard();
    fill_and_calculate(typical_values);
    for (const auto& [name, title] : popup_buttons) {
        reach(name);
        press(Qt::Key_Space);
        EXPECT_NE(child_window_titled(results_, title), nullptr) << name;
        // A new window may take the keyboard; the user comes back to the results window.
        ASSERT_TRUE(give_keyboard_to(results_));
    }
}

// Enter and the keypad's Enter press whichever button holds the focus, in every window; in a field, Return
// still starts nothing.
TEST_F(keyboard_only, enter_and_keypad_enter_press_the_focused_button_but_not_from_a_field) {
    agree_by_keyboard(Qt::Key_Enter, Qt::KeypadModifier);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* field = root_->findChild<QLineEdit*>("entry_desired_distribution");
        field->setFocus();
        // The form is still empty here, so a calculation started by the key would show as a
        // message or as an opened projection.
        QTest::keyClick(field, key);
        EXPECT_TRUE(record_.messages.empty());
        EXPECT_TRUE(record_.opened.empty());
    }
    // fill_and_calculate expects to begin in the first field.
    root_->findChild<QLineEdit*>("entry_current_age")->setFocus();
    fill_and_calculate(typical_values, Qt::Key_Return);
    for (const auto& [name, title] : popup_buttons) {
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
              std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
            ASSERT_TRUE(give_keyboard_to(results_));
            reach(name);
            // The window opened with the first key may still be there for the second, so the count
            // is compared with the one before: each press must add exactly one.
            const int before = child_windows_titled(results_, title);
            press(key, modifiers);
            EXPECT_EQ(child_windows_titled(results_, title), before + 1) << name;
        }
    }
}

TEST_F(keyboard_only, the_filing_status_follows_the_arrow_keys) {
    agree_by_keyboard();
    fill_and_calculate(typical_values);
    reach("tax_guide_button");
    press(Qt::Key_Space);
    QWidget* guide = child_window_titled(results_, "2025 Tax Guide");
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(give_keyboard_to(guide));
    auto* selector = guide->findChild<QComboBox*>("filing_status_selector");
    ASSERT_TRUE(tab_to(guide, selector));
    press(Qt::Key_Down);
    // Runs pending deleteLater calls, so that the search by name below cannot return a label that
    // is waiting to be destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(selector->currentText(), "Single");
    EXPECT_EQ(text_of(guide, "bracket_1_0"), "$0 \u2013 $11,925");
}

} // namespace
} // namespace corvantis
