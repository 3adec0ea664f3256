/*
 * Presses the window's keyboard shortcuts and checks what reaches the disk, the dialogs and the
 * status bar. The tests open a window, make it active so that shortcuts can fire, and send keys to
 * whatever has the focus. The path a file dialog is to answer with goes into record.chosen_paths
 * before the key press, and the recorder then shows which dialogs were asked for. Exported files
 * are compared with grid_csv run over the grid the table holds.
 */
#include "files/grid_csv.h"
#include "grid_window_support.h"
#include "pdf_reading.h"
#include "sample_inputs.h"
#include "whatif/grid_menu.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>

namespace corvantis {
namespace {

using namespace testing_support;

// Reads the bytes as they are, without text mode, so line endings count in the comparison. A file
// that cannot be opened gives "(missing)", which then shows in the failure message.
std::string contents_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(missing)";
}

class grid_menu : public ::testing::Test, protected grid_window_fixture {
  protected:
    // The grid is finished first because the file actions stay disabled until it is whole. The
    // window must then be active, since Qt fires a window's shortcuts only while it is.
    QWidget* open_finished(const projection_inputs& plan) {
        QWidget* window = open(plan);
        finished(window);
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    static void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // Going through the focused widget lets a box see the key before the shortcut does, as it
        // would with a real keyboard. With no focus, the window itself gets the key.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
    }
    QTemporaryDir dir;
};

TEST_F(grid_menu, ctrl_e_writes_the_shared_csv_and_says_where) {
    QWidget* window = open_finished(samples::typical);
    record.chosen_paths = {dir.filePath("growth.csv")};
    press(window, Qt::Key_E);
    auto* action = window->findChild<QAction*>("export_grid_action");
    EXPECT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, hang_guard_ms));
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Export Grid as CSV");
    // Only the file name is compared; the folder suggested in front of it is left open.
    EXPECT_EQ(record.file_requests[0].suggested.section('/', -1), "sensitivity max_annual_distribution.csv");
    const grid_model* cells = table_of(window)->cells();
    EXPECT_EQ(contents_of(dir.filePath("growth.csv")), grid_csv(*cells->grid(), cells->results().cells));
    EXPECT_TRUE(record.messages.empty());
    EXPECT_EQ(window->findChild<QStatusBar*>("status_bar")->currentMessage(),
              "Saved growth.csv in " + dir.path() + ".");
}

TEST_F(grid_menu, ctrl_shift_s_saves_the_grid_report_and_ctrl_p_asks_for_a_printer) {
    QWidget* window = open_finished(samples::typical);
    record.chosen_paths = {dir.filePath("grid.pdf")};
    press(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Save Grid Report as PDF");
    // The pages are joined so that the words are found on whichever page they fall.
    const QString text = collapsed(read_pdf(dir.filePath("grid.pdf")).pages.join(' '));
    for (const char* words :
         {"Sensitivity Grid", "Rows: Assumed Growth (%) while saving from 5 to 9 in steps of 0.5",
          "Columns: End Age from 57 to 63 in steps of 1", "Max Annual Dist"})
        EXPECT_TRUE(text.contains(words)) << words;

    int printers_asked = 0;
    dialog_services dialogs = record.dialogs();
    // Only the asking is tested, so this counts the call and returns false without touching the
    // printer.
    dialogs.print = [&printers_asked](QWidget*, QPrinter&) {
        ++printers_asked;
        return false;
    };
    // The dialogs are handed over when a window opens, so the changed print service needs a second
    // window. Its other service stays empty, as no cell is opened here.
    QWidget* second = open_sensitivity_grid(&root, samples::typical, {dialogs, {}});
    finished(second);
    QApplication::setActiveWindow(second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    press(second, Qt::Key_P);
    EXPECT_EQ(printers_asked, 1);
}

// Typed into a box and not left: the shortcut takes the edit, waits for the grid it describes, and writes
// that grid. An edit the controls refuse writes nothing, and the window says why.
TEST_F(grid_menu, ctrl_e_inside_a_box_exports_the_grid_of_what_was_typed) {
    QWidget* window = open_finished(samples::typical);
    auto* to = window->findChild<QLineEdit*>("rows_to");
    QTest::mouseClick(to, Qt::LeftButton);
    // Selects the old text, so that 12 replaces it instead of being added to it.
    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(to, "12");
    record.chosen_paths = {dir.filePath("typed.csv")};
    press(window, Qt::Key_E);
    EXPECT_EQ(to->text(), "12");
    // The wait is for the new grid, 5 to 12 in steps of 0.5, which has 15 rows.
    const grid_model* cells = finished(window);
    auto* action = window->findChild<QAction*>("export_grid_action");
    ASSERT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, hang_guard_ms));
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(cells->grid()->request().rows.to, 12.0);
    EXPECT_EQ(contents_of(dir.filePath("typed.csv")), grid_csv(*cells->grid(), cells->results().cells));

    QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(to, "y");
    press(window, Qt::Key_E);
    // The refused edit drops the grid, so there is nothing to write and the count of file requests
    // stays at 1.
    EXPECT_EQ(cells->grid(), nullptr);
    EXPECT_EQ(record.file_requests.size(), 1u);
    EXPECT_TRUE(window->findChild<QLabel*>("grid_refusal")->isVisible());
}

TEST_F(grid_menu, files_wait_for_the_whole_grid_and_ctrl_w_closes) {
    QWidget* window = open(samples::largest);
    set_box(window, "columns_from", "99,900"); // 9 x 101 plans of 100,000 years: not done at once
    set_box(window, "columns_to", "100,000");
    for (const char* name : {"export_grid_action", "save_grid_report_action", "print_grid_action"})
        EXPECT_FALSE(window->findChild<QAction*>(name)->isEnabled()) << name;
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QPointer<QWidget> alive(window);
    press(window, Qt::Key_W);
    // Closing only schedules the deletion. The test runs no event loop of its own that would carry
    // it out, so the event is delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
} // namespace corvantis
