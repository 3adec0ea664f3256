/*
 * Drives the application's start through real Qt windows: the disclaimer gate first, then either
 * the main form or a farewell. The start functions return only once the gate is answered, so the
 * answer has to be registered with when_found before they are called. The callbacks copy what they
 * see into variables that outlive the windows, and the checks run on those copies afterwards. A
 * recorder mostly takes the place of the message boxes and the results window, so its lists show
 * what the user would have been told.
 */
#include "app/disclaimer.h"
#include "app/startup.h"
#include "app_test_support.h"
#include "engine/format.h"
#include "engine/projection.h"
#include "figures/disclaimer_text.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

using testing_support::recorder;
using testing_support::visible_disclaimer;
using testing_support::when_found;

// Reaches the main window through its child, because start_main_window has not yet returned it
// while the gate is open.
QWidget* root_of(QWidget* disclaimer) {
    return disclaimer->parentWidget();
}

void click(QWidget* disclaimer, const char* button) {
    disclaimer->findChild<QPushButton*>(button)->click();
}

// Hidden windows count too: topLevelWidgets lists them, so a root that was only hidden and not
// destroyed is still found.
bool any_corvantis_window_left() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "root" || widget->objectName() == "disclaimer")
            return true;
    return false;
}

// What the test saw while the disclaimer was waiting for an answer.
struct gate_view {
    // Each default is the opposite of what a correct gate shows, so a view that no callback filled
    // in cannot pass for a good one.
    bool seen = false;
    bool root_visible = true;
    bool modal = false;
    bool root_has_form = true;
    QString title;
};

// Call this before the start function. The view is captured by reference and must live until the
// disclaimer has been answered; a null button closes the window instead of clicking.
void look_then(const char* button, gate_view& view) {
    when_found(visible_disclaimer, [&view, button](QWidget* disclaimer) {
        view.seen = true;
        view.root_visible = root_of(disclaimer)->isVisible();
        // isModal only reports the window's setting; the second test shows that this window is the
        // one holding the input.
        view.modal = disclaimer->isModal() && QApplication::activeModalWidget() == disclaimer;
        view.root_has_form = root_of(disclaimer)->findChild<QLineEdit*>() != nullptr;
        view.title = disclaimer->windowTitle();
        if (button)
            click(disclaimer, button);
        else
            disclaimer->close();
    });
}

TEST(startup, agreeing_shows_root_only_after_the_gate_and_then_builds_the_form) {
    recorder record;
    gate_view view;
    look_then("accept_button", view);
    QWidget* root = start_main_window(record.services());

    // Stops here if the callback never ran, as the other members would then hold only their
    // defaults.
    ASSERT_TRUE(view.seen);
    EXPECT_FALSE(view.root_visible);
    EXPECT_FALSE(view.root_has_form);
    EXPECT_TRUE(view.modal);
    EXPECT_EQ(view.title, "Disclaimer");

    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isVisible());
    // Qt shows "Corvantis" until the form holds a change not saved.
    EXPECT_EQ(root->windowTitle(), "Corvantis[*]");
    EXPECT_FALSE(root->isWindowModified());
    EXPECT_NE(root->findChild<QLineEdit*>("entry_current_age"), nullptr);
    EXPECT_EQ(root->findChild<QWidget*>("disclaimer"), nullptr);
    EXPECT_TRUE(record.messages.empty());
    // The returned window belongs to the caller; deleting it takes the form's widgets with it.
    delete root;
}

TEST(startup, declining_says_goodbye_and_ends_before_the_form_exists) {
    recorder record;
    gate_view view;
    look_then("decline_button", view);
    // Declining is an ordinary end, so the exit code is 0 just as after a normal session.
    EXPECT_EQ(run_application(record.services()), 0);

    ASSERT_TRUE(view.seen);
    EXPECT_FALSE(view.root_visible);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0], (testing_support::shown_message{message_kind::information, "Goodbye",
                                                                  "Thank you for your day!"}));
    EXPECT_TRUE(record.opened.empty());
    EXPECT_FALSE(any_corvantis_window_left());
}

TEST(startup, escape_on_the_disclaimer_answers_no) {
    recorder record;
    bool seen = false;
    when_found(visible_disclaimer, [&seen](QWidget* found) {
        // Escape may destroy the dialog while this callback is still running; the QPointer then
        // turns null, where a plain pointer would dangle.
        QPointer<QWidget> disclaimer = found;
        QApplication::setActiveWindow(disclaimer);
        // Keys need an active window. If it does not become active, closing it lets
        // start_main_window return, and seen stays false so that the test fails. The comma with
        // void() makes the return fit a lambda without a result.
        if (!QTest::qWaitForWindowActive(disclaimer))
            return disclaimer->close(), void();
        seen = true;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : found, Qt::Key_Escape);
        // A key that did nothing must fail the test, not leave it waiting.
        if (disclaimer && disclaimer->isVisible())
            disclaimer->close();
    });
    EXPECT_EQ(start_main_window(record.services()), nullptr);
    ASSERT_TRUE(seen);
    ASSERT_EQ(record.messages.size(), 1u);
    // The farewell tells Escape apart from closing the window, which ends without a message.
    EXPECT_EQ(record.messages[0].title, "Goodbye");
    EXPECT_FALSE(any_corvantis_window_left());
}

TEST(startup, closing_the_disclaimer_ends_at_once_without_a_farewell) {
    recorder record;
    gate_view view;
    look_then(nullptr, view);
    EXPECT_EQ(run_application(record.services()), 0);

    ASSERT_TRUE(view.seen);
    EXPECT_FALSE(view.root_visible);
    EXPECT_TRUE(record.messages.empty());
    EXPECT_FALSE(any_corvantis_window_left());
}

TEST(startup, the_event_loop_ends_when_the_main_window_is_closed) {
    recorder record;
    gate_view view;
    look_then("accept_button", view);
    // Once the form is up, close the main window as the user would with its close control.
    when_found(
        [] {
            // A root already exists, hidden and without a form, while the disclaimer is up. Asking
            // for visibility and a line edit keeps this from closing it too early.
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "root" && widget->isVisible() && widget->findChild<QLineEdit*>())
                    return widget;
            return static_cast<QWidget*>(nullptr);
        },
        [](QWidget* root) { root->close(); });
    EXPECT_EQ(run_application(record.services()), 0);
    EXPECT_FALSE(any_corvantis_window_left());
}

TEST(startup, a_real_farewell_box_is_shown_and_dismissed) {
    QString box_title;
    QString box_text;
    gate_view view;
    look_then("decline_button", view);
    // The cast gives null for a modal widget that is not a message box.
    when_found([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
               [&](QWidget* widget) {
                   auto* box = static_cast<QMessageBox*>(widget);
                   box_title = box->windowTitle();
                   box_text = box->text();
                   box->accept();
               });
    // Uses the real boxes in place of the recorder. The second service can do nothing, because a
    // declined start opens no results.
    const app_services real_boxes{modal_message_boxes(), [](QWidget*, std::shared_ptr<const projection>) {}};
    EXPECT_EQ(run_application(real_boxes), 0);
    EXPECT_EQ(box_title, "Goodbye");
    EXPECT_EQ(box_text, "Thank you for your day!");
    EXPECT_FALSE(any_corvantis_window_left());
}

// Runs the gate once in SetUp and keeps copies of what the disclaimer showed, since the test body
// starts only after the answer has been given.
class disclaimer_window : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = new QWidget;
        // Starts hidden, so that the test can tell that agreeing is what made it visible.
        root_->hide();
        when_found(visible_disclaimer, [this](QWidget* disclaimer) {
            body_ = disclaimer->findChild<QLabel*>("disclaimer_text")->text();
            size_ = disclaimer->size();
            // Equal minimum and maximum sizes leave the user nothing to resize.
            fixed_ = disclaimer->minimumSize() == disclaimer->maximumSize();
            has_watermark_ = disclaimer->findChild<QLabel*>("watermark") != nullptr;
            click(disclaimer, "accept_button");
        });
        outcome_ = show_disclaimer(root_, recorder_.services().tell);
    }
    void TearDown() override { delete root_; }

    recorder recorder_;
    QWidget* root_ = nullptr;
    // These defaults are also the failing answers: declined, not fixed, with a watermark.
    gate_outcome outcome_ = gate_outcome::declined;
    QString body_;
    QSize size_;
    bool fixed_ = false;
    bool has_watermark_ = true;
};

TEST_F(disclaimer_window, holds_the_twelve_lines_wrapped_and_fixed_at_its_requested_size) {
    EXPECT_EQ(outcome_, gate_outcome::agreed);
    EXPECT_TRUE(root_->isVisible());
    // Twelve pieces mean eleven line breaks in the source text.
    EXPECT_EQ(QString::fromStdString(disclaimer_text()).split('\n').size(), 12);
    // The formula lines keep their leading spaces, which the centring then counts.
    EXPECT_TRUE(body_.contains("\n    Max Annual Distribution = Final Account Value \u00D7"));
    EXPECT_TRUE(body_.contains("\n                              [1 - (1 + distribution growth rate)"));
    EXPECT_TRUE(body_.startsWith("This tool was created by an Associate"));
    EXPECT_TRUE(body_.endsWith("Click 'I Agree and Understand' to continue, or 'No' to exit."));
    // The rates the engine draws at, in the sentence that states them.
    const std::string rates = "it will be " + format_shortest(not_derisked_growth_percent) +
                              "% if selected, otherwise " + format_shortest(derisked_growth_percent) + "%.";
    EXPECT_NE(disclaimer_text().find(rates), std::string::npos) << rates;
    // Measures each line in 12-point type; one wider than 500 pixels fails and is printed.
    const QFontMetrics metrics(theme::helvetica(12));
    for (const QString& line : body_.split('\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), 500) << line.toStdString();
    EXPECT_TRUE(fixed_);
    EXPECT_FALSE(has_watermark_);
}

} // namespace
} // namespace corvantis
