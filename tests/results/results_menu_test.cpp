/*
 * Drives a results window by its keyboard shortcuts and checks the files, messages and windows
 * that come of them. A test puts the answers into a dialog recorder, opens a window under a common
 * parent, presses a key and then reads back what the recorder was asked and told. The answers must
 * be in place before the key, because the dialogs are answered while it is handled. CSV files are
 * written on another thread, so tests wait for the export to end before reading them, while the
 * PDF report is read at once. Windows opened from the grid or the comparison are counted among the
 * parent's direct children.
 */
#include "dialog_recorder.h"
#include "engine/form_fields.h"
#include "engine/format.h"
#include "engine/numeric.h"
#include "files/csv_export.h"
#include "results/results_window.h"
#include "sample_inputs.h"
#include "ui/status_bar.h"
#include "whatif/grid_table.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace samples;
using testing_support::dialog_recorder;
using testing_support::shown_message;

// A file that cannot be opened gives "(missing)" rather than an empty text, so a failed comparison
// tells it apart from an empty file.
std::string contents_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(missing)";
}

// Holds the parent of the windows, the recorder that stands in for the dialogs and a folder for
// the files.
class results_menu : public ::testing::Test {
  protected:
    // Shortcuts reach a window only while it is active, so it is activated and waited for before
    // it is returned. The check is an EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    QWidget* open(std::shared_ptr<const projection> shown) {
        QWidget* window = open_results_window(&root, std::move(shown), record.dialogs());
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // Sends Ctrl and the key to the widget with the focus, as a keyboard would, or to the window
    // itself when nothing in it has the focus.
    static void press(QWidget* window, Qt::Key key) {
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, Qt::ControlModifier);
    }
    // The files are written on a thread of their own. Only a hang fails a wait; a busy machine takes longer.
    void wait_for_message(std::size_t count) {
        // Waits for at least this many messages since the test began; the tests check the exact
        // number themselves.
        EXPECT_TRUE(QTest::qWaitFor([&] { return record.messages.size() >= count; }, hang_guard_ms));
    }
    // The action is disabled while an export runs, so its coming back marks the end. The window
    // must still be there: the action is looked up in it on every try.
    static void wait_for_export(QWidget* window) {
        EXPECT_TRUE(QTest::qWaitFor(
            [window] { return window->findChild<QAction*>("export_csv_action")->isEnabled(); },
            hang_guard_ms));
    }
    // One minute, in milliseconds. A wait ends as soon as its condition holds, so a passing test
    // does not take this long.
    static constexpr int hang_guard_ms = 60'000;

    QTemporaryDir dir;
    dialog_recorder record;
    // Declared last and so destroyed first: the windows under it go while the recorder their
    // dialogs use and the folder still exist.
    QWidget root;
};

TEST_F(results_menu, ctrl_e_writes_both_schedules_and_says_where) {
    // Kept so that the expected CSV text can be made from the very projection the window shows.
    const auto shown = shared(saving_from_40);
    QWidget* window = open(shown);
    // The chosen name is a base for two: retire.csv becomes retire-max.csv and retire-desired.csv.
    record.chosen_paths = {dir.filePath("retire.csv")};
    press(window, Qt::Key_E);
    // Checked before waiting, while the export is still under way; afterwards the action is
    // enabled again.
    EXPECT_FALSE(window->findChild<QAction*>("export_csv_action")->isEnabled()) << "one export at a time";
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "the pointer shows the export is under way";
    wait_for_export(window);

    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Export Schedules as CSV");
    // The file dialog would ask about retire.csv, which is never written. The window asks about
    // the two real names itself.
    EXPECT_FALSE(record.file_requests[0].confirm_replace) << "the files written are not the name chosen";
    EXPECT_EQ(contents_of(dir.filePath("retire-max.csv")), schedule_csv(*shown, schedule_kind::max));
    EXPECT_EQ(contents_of(dir.filePath("retire-desired.csv")), schedule_csv(*shown, schedule_kind::desired));
    EXPECT_TRUE(record.questions.empty());
    EXPECT_TRUE(record.messages.empty()) << "a finished save interrupts nobody";
    const QString saved = "Saved retire-max.csv and retire-desired.csv in " + dir.path() + ".";
    auto* bar = window->findChild<QStatusBar*>("status_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->currentMessage(), saved);
    // What a screen reader reads of the bar is the message itself.
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->role(), QAccessible::StatusBar);
    // A screen reader announces the accessible name, so it must follow the message.
    EXPECT_EQ(heard->text(QAccessible::Name), saved);
    // The override cursor belongs to the whole application, so one left behind would show over the
    // other windows too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone again";
    EXPECT_TRUE(window->findChild<QAction*>("export_csv_action")->isEnabled());
}

// The bar's own timer ends the message; it is driven here rather than waited for.
TEST_F(results_menu, the_saved_message_leaves_the_status_bar_after_a_few_seconds) {
    QWidget* window = open(shared(saving_from_40));
    record.chosen_paths = {dir.filePath("retire.csv")};
    press(window, Qt::Key_E);
    wait_for_export(window);
    auto* bar = window->findChild<QStatusBar*>("status_bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->currentMessage().isEmpty());
    // The timer is found by type alone, so the test relies on the bar having no other one.
    QTimer* timer = bar->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), status_message_ms);
    EXPECT_GE(status_message_ms, 3000) << "too short to read";
    // Restarting with 0 makes the timer fire as soon as events are handled, so the message's real
    // time need not pass.
    timer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->currentMessage().isEmpty(); }, hang_guard_ms));
}

TEST_F(results_menu, earlier_files_are_replaced_only_when_the_user_agrees) {
    const auto shown = shared(saving_from_40);
    QWidget* window = open(shown);
    // One file of the pair exists beforehand, so the question must name that one and not both.
    QFile old(dir.filePath("retire-desired.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();

    record.agree = false;
    // Choosing an exported file again must lead to the same pair: "-max" is taken off, giving
    // retire-desired.csv and not retire-max-desired.csv.
    record.chosen_paths = {dir.filePath("retire-max.csv")};
    press(window, Qt::Key_E);
    // No wait is needed, as a refused question starts no export.
    ASSERT_EQ(record.questions.size(), 1u);
    EXPECT_EQ(record.questions[0], "retire-desired.csv already exists in " + dir.path() + ". Replace it?");
    EXPECT_EQ(contents_of(dir.filePath("retire-desired.csv")), "keep me");
    // The old file alone is left: retire-max.csv was not written either, though nothing stood in
    // its way.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"retire-desired.csv"});
    EXPECT_TRUE(record.messages.empty());

    record.agree = true;
    // A name without an ending leads to the same two files, so the old one is asked about a second
    // time.
    record.chosen_paths = {dir.filePath("retire")};
    press(window, Qt::Key_E);
    wait_for_export(window);
    EXPECT_EQ(record.questions.size(), 2u);
    EXPECT_EQ(contents_of(dir.filePath("retire-desired.csv")), schedule_csv(*shown, schedule_kind::desired));
}

// Tests run as root, whom no permission bit stops: a folder below a regular file cannot be written by anyone.
TEST_F(results_menu, an_export_that_cannot_be_written_says_why) {
    QWidget* window = open(shared(saving_from_40));
    // A regular file where the path needs a folder.
    QFile blocker(dir.filePath("a_file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    record.chosen_paths = {dir.filePath("a_file/retire.csv")};
    press(window, Qt::Key_E);
    // The failure comes from the writing thread, so the message arrives some time after the key.
    wait_for_message(1);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].kind, message_kind::error);
    // The message names the file that failed, retire-max.csv, and not the name chosen in the
    // dialog.
    EXPECT_TRUE(
        record.messages[0].text.startsWith("Could not save \"" + dir.filePath("a_file/retire-max.csv")))
        << record.messages[0].text.toStdString();
}

TEST_F(results_menu, a_cancelled_dialog_writes_nothing_and_ctrl_w_closes_the_window) {
    QWidget* window = open(shared(saving_from_40));
    // No path was put into the recorder, which makes this a cancelled dialog.
    press(window, Qt::Key_E);
    EXPECT_EQ(record.file_requests.size(), 1u);
    EXPECT_TRUE(record.messages.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A QPointer becomes null when its object is destroyed, so it can be tested safely where a
    // plain pointer would dangle.
    const QPointer<QWidget> watched = window;
    press(window, Qt::Key_W);
    // Closing a window may delete it by a posted event. This handles such events now, as no event
    // loop is running to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "a closed results window is freed";
}

TEST_F(results_menu, a_window_closed_during_an_export_leaves_whole_files_and_no_busy_cursor) {
    const auto shown = shared(saving_from_40);
    QWidget* window = open(shown);
    record.chosen_paths = {dir.filePath("retire")};
    // Closes the window right after starting the export, while the files may still be unwritten.
    press(window, Qt::Key_E);
    press(window, Qt::Key_W);
    // wait_for_export would look for the action in a window that is closed, so the wait is for the
    // application's cursor instead. The files must be whole by the time it is gone.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, hang_guard_ms));
    EXPECT_EQ(contents_of(dir.filePath("retire-max.csv")), schedule_csv(*shown, schedule_kind::max));
    EXPECT_TRUE(record.messages.empty()) << "a closed window tells nothing";
}

TEST_F(results_menu, ctrl_shift_s_saves_the_report_where_the_user_chose) {
    QWidget* window = open(shared(saving_from_40));
    record.chosen_paths = {dir.filePath("retire.pdf")};
    // press() sends Ctrl alone, so a shortcut with Shift is sent by hand, with the same choice of
    // target.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Save Report as PDF");
    EXPECT_EQ(record.file_requests[0].default_suffix, "pdf");
    // A PDF begins with these five characters; the contents of the report are tested elsewhere.
    EXPECT_EQ(contents_of(dir.filePath("retire.pdf")).substr(0, 5), "%PDF-");
    EXPECT_TRUE(record.messages.empty());
}

// The export and the report start in the folder last used for any file of ours, named after the plan.
TEST_F(results_menu, file_dialogs_start_in_the_last_folder_named_after_the_plan) {
    QWidget* window = open(shared(saving_from_40));
    press(window, Qt::Key_E); // cancelled
    ASSERT_EQ(record.file_requests.size(), 1u);
    // No folder has been used and the plan has no name, so the home folder and a general name are
    // suggested.
    EXPECT_EQ(record.file_requests[0].suggested, QDir::home().filePath("schedules.csv"));

    // The window reads the shared places when a dialog opens, so a name given after the window was
    // opened still counts.
    record.places->plan_name = "myplan";
    record.chosen_paths = {dir.filePath("myplan.csv")};
    press(window, Qt::Key_E);
    wait_for_export(window);
    // Still the home folder: the cancelled dialog before left no folder to remember.
    EXPECT_EQ(record.file_requests[1].suggested, QDir::home().filePath("myplan.csv"));
    EXPECT_TRUE(QFile::exists(dir.filePath("myplan-max.csv")));

    const QString today = QDate::currentDate().toString(Qt::ISODate);
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(record.file_requests.size(), 3u);
    // The report starts in the folder the export used, so the two actions share it.
    EXPECT_EQ(record.file_requests[2].suggested, dir.filePath("myplan report " + today + ".pdf"));
    press(window, Qt::Key_E);
    // The export keeps the plain plan name, without the words and date the report adds.
    EXPECT_EQ(record.file_requests[3].suggested, dir.filePath("myplan.csv"));
}

TEST_F(results_menu, ctrl_k_compares_the_windows_plan_as_plan_a) {
    QWidget* window = open(shared(saving_from_40));
    press(window, Qt::Key_K);
    auto* compare = window->findChild<QWidget*>("compare_window");
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(compare->isVisible());
    // Goes through the form's own table, so a field added to the form is tested here without a
    // change. The ending "_0" belongs to the first column, plan A.
    for (const field_facts& facts : form_fields) {
        auto* entry = compare->findChild<QLineEdit*>(QString::fromUtf8(facts.object_name) + "_0");
        ASSERT_NE(entry, nullptr) << facts.key;
        // The entry shows the number as the form would after tidying it, so the expected text goes
        // through the same two functions.
        EXPECT_EQ(entry->text().toStdString(), reformat_entry_text(input_text(saving_from_40, facts.field)))
            << facts.key;
    }
    auto* final_value = compare->findChild<QLabel*>("figure_final_value_0");
    EXPECT_EQ(final_value->text().toStdString(),
              format_money(compute_projection(saving_from_40).final_value));
}

TEST_F(results_menu, file_menu_holds_its_entries_with_their_shortcuts) {
    QWidget* window = open(shared(saving_from_40));
    auto* menu = window->findChild<QMenu*>("file_menu");
    ASSERT_NE(menu, nullptr);
    // Texts and shortcuts are compared as one ordered list, so moving an entry fails the test as
    // well as renaming it. A separator has neither and appears as a pair of empty strings.
    std::vector<std::pair<QString, QString>> seen;
    for (QAction* action : menu->actions())
        seen.emplace_back(action->text(), action->shortcut().toString());
    const std::vector<std::pair<QString, QString>> expected{{"&Export Schedules as CSV…", "Ctrl+E"},
                                                            {"Save &Report as PDF…", "Ctrl+Shift+S"},
                                                            {"&Print…", "Ctrl+P"},
                                                            {"", ""},
                                                            {"Compare with &Variants…", "Ctrl+K"},
                                                            {"Sensitivity &Grid…", "Ctrl+G"},
                                                            {"&Market Risk…", "Ctrl+M"},
                                                            {"", ""},
                                                            {"&Close", "Ctrl+W"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(results_menu,
       ctrl_g_opens_a_sensitivity_grid_around_the_windows_plan_whose_cells_open_results_windows) {
    QWidget* window = open(shared(saving_from_40));
    press(window, Qt::Key_G);
    auto* grid = window->findChild<QWidget*>("sensitivity_window");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    // The widget is found by its name, and the cast then makes sure of its type; a wrong type
    // gives null and stops the test at the next line.
    auto* table = dynamic_cast<grid_table*>(grid->findChild<QWidget*>("grid_table"));
    ASSERT_NE(table, nullptr);
    // The cells are filled in over time, so the test waits until the grid is complete.
    EXPECT_TRUE(QTest::qWaitFor([table] { return table->cells()->complete(); }, hang_guard_ms));
    EXPECT_EQ(table->cells()->grid()->request().base.fields, plan_texts_of(saving_from_40).fields);
    // The plan's own cell opens another results window beside this one, as Calculate would.
    const auto before = root.findChildren<QWidget*>("result_window", Qt::FindDirectChildrenOnly).size();
    // The plan's own cell is the current one when the grid opens, so Return works on it without
    // any moving.
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_Return);
    // The new window must be a direct child of the common parent and not of the grid, or it would
    // not be counted here.
    EXPECT_EQ(root.findChildren<QWidget*>("result_window", Qt::FindDirectChildrenOnly).size(), before + 1);
}

TEST_F(results_menu, a_grid_cells_results_window_names_in_its_title_what_differs_from_the_grids_plan) {
    QWidget* window = open(shared(saving_from_40));
    press(window, Qt::Key_G);
    auto* table = dynamic_cast<grid_table*>(window->findChild<QWidget*>("grid_table"));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([table] { return table->cells()->complete(); }, hang_guard_ms));
    // Children are listed in the order they were added, so the last one is the window just opened.
    const auto newest_title = [this] {
        return root.findChildren<QWidget*>("result_window", Qt::FindDirectChildrenOnly)
            .back()
            ->windowTitle()
            .toStdString();
    };
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_Return);
    // A cell equal to the grid's plan adds nothing but the next window number to the title.
    EXPECT_EQ(newest_title(), "Brenmoor Financial Group Calculator (2)") << "the plan's own cell";
    // One step down and one to the right changes both values, so the title must name both.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(newest_title(),
              "Brenmoor Financial Group Calculator (3) \u2014 Assumed Growth 7.5 %, End Age 66");
    const QRect corner = table->visualRect(table->cells()->index(0, 0));
    // The clicks go to the viewport because that is where an item view receives its mouse events.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, corner.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, corner.center());
    // The corner cell is the far end of both axes from the step above, 5 % and 62 against 7.5 %
    // and 66, and opens as the fourth window.
    EXPECT_EQ(newest_title(),
              "Brenmoor Financial Group Calculator (4) \u2014 Assumed Growth 5 %, End Age 62");
    EXPECT_EQ(window->windowTitle(), "Brenmoor Financial Group Calculator")
        << "the grid's own plan keeps its title";
}

TEST_F(results_menu, a_compare_columns_results_window_names_in_its_title_what_differs_from_the_first_plan) {
    QWidget* window = open(shared(saving_from_40));
    press(window, Qt::Key_K);
    auto* compare = window->findChild<QWidget*>("compare_window");
    ASSERT_NE(compare, nullptr);
    // The shortcuts below belong to the comparison, so it has to be the active window.
    QApplication::setActiveWindow(compare);
    ASSERT_TRUE(QTest::qWaitForWindowActive(compare));
    QTest::keyClick(compare->focusWidget(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    // Types over the whole of an entry and leaves the focus in it, so the last edit is not yet
    // finished when the next key is pressed.
    const auto type = [compare](const char* name, const char* text) {
        auto* entry = compare->findChild<QLineEdit*>(QString::fromUtf8(name));
        EXPECT_NE(entry, nullptr) << name;
        entry->setFocus(Qt::OtherFocusReason);
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromUtf8(text));
    };
    const auto results_count = [this] {
        return root.findChildren<QWidget*>("result_window", Qt::FindDirectChildrenOnly).size();
    };
    const auto newest_title = [this] {
        return root.findChildren<QWidget*>("result_window", Qt::FindDirectChildrenOnly)
            .back()
            ->windowTitle()
            .toStdString();
    };
    // Moving to the growth entry finishes this edit; the growth itself is still being edited when
    // Ctrl+R comes.
    type("entry_end_age_1", "67");
    type("entry_growth_1", "6.5");
    // The edit still in its entry is taken, as leaving it would.
    press(compare, Qt::Key_R);
    // End Age comes before Assumed Growth here, the reverse of the titles opened from the grid.
    EXPECT_EQ(newest_title(),
              "Brenmoor Financial Group Calculator (2) \u2014 End Age 67, Assumed Growth 6.5 %");

    // The focus is now in the first column, so that plan is opened. The others are compared with
    // it, so even after this edit its title names no difference.
    type("entry_end_age_0", "65");
    press(compare, Qt::Key_R);
    EXPECT_EQ(newest_title(), "Brenmoor Financial Group Calculator (3)") << "the first plan itself";

    // An end age of 20 is refused for this plan, so an input error must appear in place of a
    // window.
    type("entry_end_age_1", "20");
    // Counted just before the key, so the windows opened earlier in this test do not matter.
    const auto before = results_count();
    press(compare, Qt::Key_R);
    EXPECT_EQ(results_count(), before) << "a refused column opens nothing";
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].title, "Input Error");
}

TEST_F(results_menu, ctrl_m_opens_market_risk_for_the_windows_plan_numbered_as_the_window) {
    // Opened just to take the first place, so that the second window gets a number.
    open(shared(samples::typical));
    QWidget* second = open(shared(saving_from_40));
    ASSERT_EQ(second->windowTitle(), "Brenmoor Financial Group Calculator (2)");
    press(second, Qt::Key_M);
    auto* risk = second->findChild<QWidget*>("market_risk_window");
    ASSERT_NE(risk, nullptr);
    EXPECT_TRUE(risk->isVisible());
    // The number is that of the window it was opened from, which tells apart the risk windows of
    // several plans.
    EXPECT_EQ(risk->windowTitle(), "Market Risk (2)");
}

} // namespace
} // namespace corvantis
