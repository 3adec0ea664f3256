// Keeping a comparison: Save Comparison… writes every column and the money, a window opened from the file
// shows them again, and a window whose plans changed since asks before it closes.
#include "dialog_recorder.h"
#include "files/comparison_file.h"
#include "sample_inputs.h"
#include "whatif/compare_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

using testing_support::dialog_recorder;

// The cases drive a real Compare Plans window with synthesized keys, clicks and triggered actions,
// then check what the window shows and what reaches the disk. Dialogs are answered by record: a
// case sets chosen_paths or save_reply before the action that asks, and reads file_requests or
// save_questions after it. The lookups go through window, so open() or show() has to run before
// them. Files land in a temporary directory that goes away with the fixture.
class compare_file : public ::testing::Test {
  protected:
    // Activation matters because the cases send shortcuts to QApplication::focusWidget(). A failed
    // ASSERT here returns from show() alone; the calling case carries on.
    void show(QWidget* opened) {
        window = opened;
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void open() {
        show(open_compare_window(&root, QStringLiteral("Plan A"), plan_of_inputs(samples::typical),
                                 record.dialogs()));
    }
    // Columns count from zero: entry("plan_name", 1) looks up "plan_name_1", the second plan. The
    // result is null when no such entry exists.
    QLineEdit* entry(const char* object_name, int column) const {
        return window->findChild<QLineEdit*>(
            QStringLiteral("%1_%2").arg(QString::fromUtf8(object_name)).arg(column));
    }
    // Ctrl+A makes the typed text replace the old one, and the closing Tab leaves the entry, so
    // the edit is finished. Cases that need an edit still in progress send the keys themselves and
    // omit the Tab.
    void retype(const char* object_name, int column, const QString& text) const {
        QLineEdit* field = entry(object_name, column);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    void trigger(const char* action) const {
        window->findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    dialog_recorder record;
    QWidget root;
    // The window shown last. Showing another overwrites this pointer, so a case that still needs
    // the earlier window keeps its own copy.
    QWidget* window = nullptr;
};

TEST_F(compare_file, ctrl_s_saves_every_column_and_the_money_and_the_file_opens_them_again) {
    open();
    trigger("add_variant_action");
    retype("plan_name", 1, "Retire at 62");
    retype("entry_end_age", 1, "62");
    // Puts the keyboard inside an entry, so Ctrl+S below is pressed from there; setChecked on the
    // box does not move the focus.
    QTest::mouseClick(entry("entry_growth", 0), Qt::LeftButton);
    window->findChild<QCheckBox*>("check_todays_dollars")->setChecked(true);
    EXPECT_TRUE(window->isWindowModified());
    record.chosen_paths = {path("two.corvantis-comparison")};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);

    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Save Comparison");
    EXPECT_EQ(record.file_requests[0].default_suffix, "corvantis-comparison");
    const comparison_read_result read = read_comparison_file(path("two.corvantis-comparison"));
    ASSERT_TRUE(read.read) << read.error.toStdString();
    plan later = plan_of_inputs(samples::typical);
    // The end age is the second field, index 1, and is held as the text typed.
    later.fields[1] = "62";
    comparison expected;
    expected.plans = {{"Plan A", plan_of_inputs(samples::typical)}, {"Retire at 62", later}};
    expected.todays_dollars_shown = true;
    EXPECT_EQ(*read.read, expected);
    EXPECT_FALSE(window->isWindowModified());
    // Qt keeps the [*] placeholder in windowTitle() whether or not the window is modified, so it
    // appears here after a save too.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("two[*] \u2014 Compare Plans"));
    EXPECT_TRUE(
        window->findChild<QStatusBar*>()->currentMessage().startsWith("Saved two.corvantis-comparison in "));

    QWidget* first = window;
    show(open_compare_window(&root, *read.read, path("two.corvantis-comparison"), record.dialogs()));
    EXPECT_NE(window, first);
    EXPECT_EQ(entry("plan_name", 1)->text(), "Retire at 62");
    EXPECT_EQ(entry("entry_end_age", 1)->text(), "62");
    EXPECT_TRUE(window->findChild<QCheckBox*>("check_todays_dollars")->isChecked());
    EXPECT_FALSE(window->isWindowModified());
}

// The column with the keyboard, its edit in progress included, becomes a plan file named after the column.
TEST_F(compare_file, save_column_as_plan_writes_the_focused_column) {
    open();
    trigger("add_variant_action");
    retype("plan_name", 1, "Retire at 62");
    // No Tab follows the typing, and triggering the action leaves the focus alone, so "62" is
    // still being edited when the column is saved.
    QTest::mouseClick(entry("entry_end_age", 1), Qt::LeftButton);
    QTest::keyClick(entry("entry_end_age", 1), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(entry("entry_end_age", 1), "62");
    record.chosen_paths = {path("62.corvantis")};
    trigger("save_column_action");
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Save Column as Plan");
    EXPECT_TRUE(record.file_requests[0].suggested.endsWith("/Retire at 62.corvantis"));
    plan later = plan_of_inputs(samples::typical);
    later.fields[1] = "62";
    const plan_read_result read = read_plan_file(path("62.corvantis"));
    ASSERT_TRUE(read.read) << read.error.toStdString();
    EXPECT_EQ(*read.read, later);
    EXPECT_TRUE(window->findChild<QStatusBar*>()->currentMessage().startsWith("Saved 62.corvantis in "));
}

// Each way out suggests a name that says what it holds, after the form's plan when it has a file.
TEST_F(compare_file, exports_suggest_names_that_say_what_they_hold) {
    open();
    for (const char* plan_name : {"", "myplan"}) {
        // Changed while the window is already open, so the second pass holds only if the name is
        // looked up at each export. The empty name must give "comparison.csv", "myplan" must give
        // "myplan comparison.csv".
        record.places->plan_name = QString::fromUtf8(plan_name);
        record.file_requests.clear();
        trigger("export_comparison_action");
        trigger("save_comparison_report_action");
        ASSERT_EQ(record.file_requests.size(), 2u);
        const QString prefix = *plan_name ? QStringLiteral("myplan ") : QString();
        EXPECT_EQ(record.file_requests[0].suggested.section('/', -1), prefix + "comparison.csv");
        EXPECT_EQ(record.file_requests[1].suggested.section('/', -1), prefix + "comparison report.pdf");
    }
}

// One answer to the save question and its outcome: whether the window goes, and whether a file
// exists afterwards. The name also serves as the file name chosen.
struct close_case {
    const char* name;
    save_answer reply;
    bool closes;
    bool saved;
};

// As the main window asks: Save writes the file first, Discard closes, Cancel keeps the window.
TEST_F(compare_file, closing_an_edited_window_asks_and_an_unedited_one_does_not) {
    const close_case cases[] = {
        {"cancel", save_answer::cancel, false, false},
        {"discard", save_answer::discard, true, false},
        {"save", save_answer::save, true, true},
    };
    for (const close_case& c : cases) {
        record.save_questions.clear();
        record.save_reply = c.reply;
        open();
        // Becomes null if the window is destroyed, which the cleanup at the end of the pass relies
        // on.
        const QPointer<QWidget> guard = window;
        EXPECT_EQ(window->windowTitle(), "Compare Plans[*]");
        retype("entry_growth", 0, "5");
        EXPECT_TRUE(window->isWindowModified()) << c.name;
        record.chosen_paths = {path(c.name)};
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        ASSERT_EQ(record.save_questions.size(), 1u) << c.name;
        EXPECT_EQ(record.save_questions[0], "Save changes to this comparison?");
        EXPECT_EQ(window->isVisible(), !c.closes) << c.name;
        // The chosen path has no suffix, so a file with or without one counts as saved.
        EXPECT_EQ(QFile::exists(path(c.name) + QStringLiteral(".corvantis-comparison")) ||
                      QFile::exists(path(c.name)),
                  c.saved)
            << c.name;
        // Runs any pending deferred deletion now. A window that went leaves guard null, and
        // deleting null does nothing; one kept by Cancel is deleted here, before the next pass
        // opens another.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete guard.data();
    }

    record.save_questions.clear();
    open();
    // The sample's growth is 7, so typing 5 and then 7 restores the opened plan. The modified mark
    // must follow the difference in content, not the fact that something was typed.
    retype("entry_growth", 0, "5");
    retype("entry_growth", 0, "7");
    EXPECT_FALSE(window->isWindowModified());
    window->close();
    EXPECT_TRUE(record.save_questions.empty());
}

TEST_F(compare_file, at_six_plans_adding_is_disabled_and_says_why) {
    open();
    // Plan A plus five variants makes six.
    for (int i = 0; i < 5; ++i)
        trigger("add_variant_action");
    const QString why = "A comparison holds at most 6 plans: remove one to add another.";
    for (const char* name : {"add_variant", "add_plan_from_file"}) {
        auto* action = window->findChild<QAction*>(QString::fromUtf8(name) + "_action");
        auto* button = window->findChild<QPushButton*>(QString::fromUtf8(name) + "_button");
        EXPECT_FALSE(action->isEnabled()) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_EQ(action->toolTip(), why) << name;
        EXPECT_EQ(button->toolTip(), why) << name;
    }
    // Removal acts on the column with the keyboard, here the sixth, index 5. Five plans remain, so
    // adding must be possible again and the explanation gone.
    entry("plan_name", 5)->setFocus();
    trigger("remove_plan_action");
    EXPECT_TRUE(window->findChild<QPushButton*>("add_variant_button")->isEnabled());
    EXPECT_EQ(window->findChild<QPushButton*>("add_variant_button")->toolTip(), "");
}

} // namespace
} // namespace corvantis
