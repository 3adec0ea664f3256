// A seeded random walk through the real program: start-up through the disclaimer, then typing, pasting,
// context menus, Tab, Calculate, year pickers, pop-ups, the graph and the filing status, and the what-if
// windows opened from the Plan menu, typed into and left or acted on with an edit in progress, in random
// order.
// After every step the checks of monkey_checks.h must hold. Each run prints its seed; to replay one,
//   CORVANTIS_SEED=<seed> ./monkey_tests
// CORVANTIS_MONKEY_STEPS changes the number of steps.
#include "app/calculate.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app_test_support.h"
#include "files/plan_file.h"
#include "monkey_checks.h"
#include "monkey_log.h"
#include "quiet_warnings.h"
#include "results/results_window.h"
#include "risk_steps.h"
#include "sample_inputs.h"
#include "whatif/plan_column.h"
#include "widget_names.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace corvantis::monkey {
namespace {

// In the order of main_form::entries, the order the form is read in.
constexpr std::array<const char*, form_field_count> field_names = [] {
    // Built at compile time from form_fields, so one index means the same field here, in
    // form_.entries and in the cases of fitting_value.
    std::array<const char*, form_field_count> names{};
    for (std::size_t i = 0; i < form_field_count; ++i)
        names[i] = form_fields[i].object_name;
    return names;
}();
// press_calculate closes the oldest window when four are open, before it presses, so the window
// that the press opens is again the fourth.
constexpr std::size_t most_results_open = 4;
// Counted over all results windows together, not for each.
constexpr std::size_t most_popups_open = 8;
constexpr std::size_t most_whatif_open = 2; // of each kind

// The what-if windows the walk opens from the main window. Its shortcuts are pressed with the keyboard in one
// of its entries and the edit left there; none of them opens a dialog the walk cannot answer.
struct whatif_window {
    // Searched for below the main window by open_whatif, so it must equal the window's object name
    // exactly.
    const char* object_name;
    QKeySequence open; // in the main window
    std::vector<QKeySequence> shortcuts;
    // edit_taken is true just for the window in which this step pressed an enabled shortcut inside
    // an entry.
    std::string (*mismatch)(QWidget* window, bool edit_taken);
};

const std::vector<whatif_window>& whatif_windows() {
    // Made once, at the first call, so a reference to an element, such as kind in
    // use_a_whatif_window, stays valid for the whole run.
    static const std::vector<whatif_window> windows{
        {"compare_window",
         QKeySequence(QStringLiteral("Ctrl+K")),
         {QKeySequence(QStringLiteral("Ctrl+Shift+N")), QKeySequence(QStringLiteral("Ctrl+O")),
          QKeySequence(QStringLiteral("Ctrl+E")), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
          QKeySequence(QStringLiteral("Ctrl+W"))},
         compare_window_mismatch},
        {"sensitivity_window",
         QKeySequence(QStringLiteral("Ctrl+G")),
         {QKeySequence(QStringLiteral("Ctrl+E")), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
          QKeySequence(QStringLiteral("Ctrl+W"))},
         sensitivity_window_mismatch},
    };
    return windows;
}

// The titles of the boxes a what-if window may show for a plan that does not compute.
bool is_whatif_refusal(const QString& title) {
    // step lets an error box with one of these titles pass whatever its text says; a box of
    // another kind under the same title still fails the step.
    return title == "Export Comparison as CSV" || title == "Save Comparison Report as PDF";
}

// window turns null once Qt has deleted the results window, while shown keeps alive the projection
// its figures are compared with after each step.
struct opened_results {
    QPointer<QWidget> window;
    std::shared_ptr<const projection> shown;
};

// Drives the main window with random input and remembers what it ought to show. start installs
// hooks that record message boxes and results windows and fills form_, so it must succeed before
// step is called. step draws one action, which sends the events and reports trouble of its own
// through failure_; then step lets the event loop catch up and judges the recorded boxes and the
// open windows.
class monkey_run {
  public:
    // The random choices all draw from this one generator, so a draw added, dropped or moved
    // changes everything that follows it for a given seed.
    explicit monkey_run(std::uint64_t seed) : rng_(seed) {}

    // Starts the program as main() does, with the message boxes and the results opener watched.
    bool start() {
        // Registered before start_main_window is called, so that the click on accept_button can
        // come while that call is still running.
        testing_support::when_found(testing_support::visible_disclaimer, [](QWidget* disclaimer) {
            disclaimer->findChild<QPushButton*>("accept_button")->click();
        });
        // Message boxes are recorded instead of shown, so none of them waits for an answer; step
        // judges them once the action is over. Results windows do open, but by way of
        // open_results, which checks the figures first.
        app_services services{
            [this](QWidget*, message_kind kind, const QString& title, const QString& text) {
                messages_.push_back({kind, title, text});
            },
            [this](QWidget* root, std::shared_ptr<const projection> shown) { open_results(root, shown); },
            walk_files(),
        };
        root_ = start_main_window(services);
        if (!root_)
            return false;
        // entries[i] is the box named field_names[i]; the actions rely on this when they draw one
        // index and use it for both.
        for (std::size_t i = 0; i < field_names.size(); ++i)
            form_.entries[i] = root_->findChild<QLineEdit*>(field_names[i]);
        form_.check_derisk = root_->findChild<QCheckBox*>("check_derisk");
        form_.calc_button = root_->findChild<QPushButton*>("calc_button");
        // The form's widgets show once the event loop runs, as they do when main() enters it.
        settle();
        QApplication::setActiveWindow(root_);
        // QApplication::focusWidget gives null while no window is active, and the walk asks it
        // where the keyboard is, so a main window that never becomes active ends the run here.
        return QTest::qWaitForWindowActive(root_);
    }

    // root_ is a QPointer, so this deletes nothing if the main window was never made or is already
    // gone. The body runs before the members are destroyed, so hooks called while the windows go
    // down still find messages_ and results_ intact.
    ~monkey_run() { delete root_.data(); }

    // Runs one random step and returns what went wrong, or nothing.
    std::string step(step_log& log, long long n) {
        // Emptied before the action, so that what is judged further down comes from this step
        // alone.
        messages_.clear();
        failure_.clear();
        acted_on_ = nullptr;
        // Step 1 has pick 0 and skips the Market Risk draw, so it always fills the form and later
        // steps have something to calculate. After that one step in 20 goes to Market Risk, and
        // the others split by pick: 4 to 17 is 14 values of 115, so typing takes about 12 in 100
        // of them.
        const auto pick = n == 1 ? 0 : below(115);
        if (n > 1 && below(20) == 0)
            work_market_risk(log, n);
        else if (pick < 4)
            fill_the_form(log, n);
        else if (pick < 18)
            type_into_a_field(log, n);
        else if (pick < 28)
            paste_into_a_field(log, n);
        else if (pick < 36)
            use_a_context_menu(log, n);
        else if (pick < 44)
            press_tab(log, n);
        else if (pick < 56)
            press_calculate(log, n);
        else if (pick < 59)
            toggle_derisk(log, n);
        else if (pick < 69)
            pick_a_year(log, n);
        else if (pick < 78)
            open_a_popup(log, n);
        else if (pick < 85)
            close_a_window(log, n);
        else if (pick < 92)
            click_the_graph(log, n);
        else if (pick < 100)
            switch_filing_status(log, n);
        else
            use_a_whatif_window(log, n);
        // Work the action has left queued, such as layouts and deletions, has to be done before
        // the windows are judged.
        settle();
        // What the action itself found goes first, as it is closer to the cause than the general
        // checks below.
        if (!failure_.empty())
            return failure_;
        for (const auto& message : messages_) {
            if (message.kind == message_kind::error && is_whatif_refusal(message.title))
                continue;
            // The one other box allowed is an Input Error whose text fits the form as it now
            // stands; kind, title and text must all agree.
            if (message.kind != message_kind::error || message.title != "Input Error" ||
                !is_input_error_message(message.text, form_reader(form_)))
                return "an unexpected message box: " + message.title.toStdString() + ": " +
                       message.text.toStdString();
        }
        // Each window is held to the projection it was opened with, so a later Calculate or an
        // edit of the form must leave the older windows as they were.
        for (const opened_results& results : results_) {
            if (results.window.isNull())
                continue;
            if (std::string wrong = results_window_mismatch(results.window, *results.shown); !wrong.empty())
                return "results window: " + wrong;
            for (QWidget* guide : results.window->findChildren<QWidget*>("tax_guide_window"))
                if (std::string wrong = tax_guide_mismatch(guide); !wrong.empty())
                    return "tax guide: " + wrong;
        }
        // Only the window acted on is told that its edit was taken. In the others an edit may
        // still be under way, and its text need not have reached the figures yet.
        for (const whatif_window& kind : whatif_windows())
            for (QWidget* window : open_whatif(kind))
                if (std::string wrong = kind.mismatch(window, window == acted_on_.data()); !wrong.empty())
                    return std::string(kind.object_name) + ": " + wrong;
        return ownership_.check(root_);
    }

    std::size_t presses = 0;
    // Raised by open_results even when the figures were wrong; press_calculate takes the
    // difference across a press.
    std::size_t windows_opened = 0;
    std::size_t whatif_shortcuts = 0; // pressed inside an edit of a what-if window and taken
    // Keyed by message text, or by the field's label for a misplaced comma, with the number of
    // presses refused that way.
    std::map<std::string, std::size_t> refusals;

  private:
    std::uint64_t below(std::uint64_t n) {
        // Both ends are included, so below(115) gives 0 to 114. n must be at least 1: for 0, n - 1
        // wraps round to the largest 64-bit number. How the generator's output is mapped to the
        // range is up to the standard library, so another library may walk differently from the
        // same seed.
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng_);
    }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    // An empty list gives null without spending a draw, so callers test the result before using
    // it.
    template <class T> T* any_of(const std::vector<T*>& items) {
        return items.empty() ? nullptr : items[below(items.size())];
    }

    // Pending layout, paint, timers and deferred deletes, as the event loop would run them between inputs.
    static void settle() {
        QApplication::processEvents();
        // With no event loop running, processEvents leaves deferred deletes in the queue. Without
        // this line a closed window waiting for deleteLater would stay alive, and its QPointer in
        // results_ would not turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The program calls this where it would open a results window. press_calculate counts on that
    // happening before the click returns. A mismatch is only put in failure_: the window is opened
    // and counted all the same, so the count of answers to the press stays right.
    void open_results(QWidget* root, std::shared_ptr<const projection> shown) {
        // The form as it stands at the press, read back and computed again, is what the window must show.
        const auto inputs = read_form(form_reader(form_), [this] { return form_.check_derisk->isChecked(); });
        // read_form gives either the inputs or a message saying why there are none; in the second
        // case no window should have been asked for.
        if (!std::holds_alternative<projection_inputs>(inputs))
            failure_ = "a window opened for a form that does not read: " + std::get<std::string>(inputs);
        else if (std::string wrong =
                     figures_mismatch(compute_projection(std::get<projection_inputs>(inputs)), *shown);
                 !wrong.empty())
            failure_ = wrong;
        results_.push_back({open_results_window(root, shown), shown});
        ++windows_opened;
    }

    std::vector<QWidget*> open_results_windows() {
        // Deleted windows leave the list first. The rest keep the order they were opened in, so
        // the front is the oldest, the one press_calculate closes.
        std::erase_if(results_, [](const opened_results& results) { return results.window.isNull(); });
        std::vector<QWidget*> open;
        for (const opened_results& results : results_)
            if (!results.window.isNull())
                open.push_back(results.window);
        return open;
    }

    // A popup here is a window that is a direct child of a results window; isVisible leaves out
    // those closed but not yet deleted. The list is grouped by results window, in the order those
    // were opened. Without a name it holds every kind.
    std::vector<QWidget*> open_popups(const char* name = nullptr) {
        std::vector<QWidget*> popups;
        for (QWidget* results : open_results_windows())
            for (QWidget* child : results->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child->isWindow() && child->isVisible() && (!name || child->objectName() == name))
                    popups.push_back(child);
        return popups;
    }

    // A user clicks into the main window before acting on its form.
    void bring_up_the_form() {
        if (QApplication::activeWindow() != root_) {
            QApplication::setActiveWindow(root_);
            settle();
        }
    }

    void click_into(QLineEdit* field) {
        bring_up_the_form();
        // The point is in the field's own coordinates: a box 100 wide and 20 high is clicked at
        // 96, 10, near its right end.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
    }

    // Leading zeros are kept, so digits(3) may give 007. digits(0) gives an empty text.
    std::string digits(std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text.push_back(static_cast<char>('0' + below(10)));
        return text;
    }

    // A value that a person filling this field in might type; most forms made of them calculate.
    std::string fitting_value(std::size_t field) {
        // The cases are positions in field_names, so a change in the order of form_fields has to
        // be followed here.
        switch (field) {
        case 0:
            return std::to_string(below(70));
        case 1:
            return std::to_string(40 + below(60));
        case 2:
        case 5:
            // The cast comes before the subtraction, as 0 - 3 in unsigned 64 bits would wrap round
            // to a huge number. The whole part runs from -3 to 26, and half the values get one or
            // two decimals: -3 with .25 gives -3.25.
            return std::to_string(static_cast<int>(below(30)) - 3) +
                   (chance(50) ? "." + digits(1 + below(2)) : "");
        case 6:
            // Mostly 1 to 60; 3 in 100 are 1000 to 99999 instead.
            return chance(3) ? std::to_string(1000 + below(99'000)) : std::to_string(1 + below(60));
        default:
            // One to seven digits, and two decimals in 3 cases of 10, so 0042.50 is possible as
            // well as 1234567.
            return digits(1 + below(7)) + (chance(30) ? "." + digits(2) : "");
        }
    }

    // Any number at all: signs, long digit strings, points, exponents far outside the range of a double.
    std::string any_number() {
        std::string text = chance(30) ? (chance(50) ? "-" : "+") : "";
        // From 0 to 24 digits. With none, a sign, a point and an exponent can stand without a
        // single digit before them, as in -.e-5.
        text += digits(below(25));
        if (chance(40))
            text += "." + digits(below(6));
        if (chance(30))
            text +=
                std::string(chance(50) ? "e" : "E") + (chance(50) ? "-" : "") + std::to_string(below(400));
        return text;
    }

    std::string any_text() {
        static const std::vector<std::string> pieces = {
            "0",      "1", "5", "9", ",", ".", "-", "+", " ", "e", "E", "a", "$", "%", "_", "inf", "nan",
            "\u0663", // Arabic-Indic three
            "\uff17", // fullwidth seven
            "\u0967", // Devanagari one
            "\u00a0", // no-break space
            "\u2212", // minus sign
            "\u221e", // infinity
        };
        std::string text;
        // n is drawn once, before the loop; a draw in the condition would be made afresh on every
        // turn. It gives 0 to 9 pieces, so the text may be empty.
        for (std::uint64_t i = 0, n = below(10); i < n; ++i)
            text += pieces[below(pieces.size())];
        return text;
    }

    // What a clipboard may bring: cells with line ends, grouped amounts, signs, exponents, other scripts.
    std::string any_paste(std::size_t field) {
        // The empty entry lets a paste come without blanks. Each end draws one of eight, so a
        // value with blanks drawn on both sides has none at all in 1 case of 64.
        static const std::vector<std::string> blanks = {"", " ", "\t", "\n", "\r\n", "\v", "\f", "  \n"};
        const auto blank = [this] { return blanks[below(blanks.size())]; };
        // Three of the six cases lead to a fitting value, so half the pastes resemble what the
        // field expects.
        switch (below(6)) {
        case 0:
        case 1:
        case 2:
            return blank() + fitting_value(field) + blank();
        case 3:
            return "1,000,000" + blank();
        case 4:
            return blank() + any_number() + blank();
        default:
            return any_text();
        }
    }

    // Quotes make blanks at either end visible, and line ends and tabs are spelt out so that a
    // step stays on one line of the log.
    static std::string shown(const QString& text) {
        std::string out;
        for (const QChar c : text) {
            if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else
                out += QString(c).toStdString();
        }
        return '"' + out + '"';
    }

    // QTest's key helpers know ASCII only; other characters arrive as key events that carry just their text.
    static void type_text(QWidget* field, const QString& text) {
        // Goes by 16-bit units, so a character beyond that range would arrive as two halves; the
        // pieces of any_text each fit in one unit.
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, static_cast<char>(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // From the first field to the last with Tab, typing over each, as a user starting afresh does.
    void fill_the_form(step_log& log, long long n) {
        // The values are drawn and logged before the first key, so the log names the whole form
        // even when the step stops or hangs halfway.
        std::array<std::string, form_field_count> values;
        std::string all;
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = fitting_value(i);
            all += (i ? " " : "") + values[i];
        }
        log.begin(n, "fill the form with " + all);
        click_into(form_.entries[0]);
        for (std::size_t i = 0; i < values.size(); ++i) {
            QLineEdit* field = form_.entries[i];
            // The click must put the focus in the first field, and each Tab must move it to the
            // next of form_.entries. A wrong tab order ends the step here, before anything is
            // typed into a field the user would not be in.
            if (QApplication::focusWidget() != field) {
                failure_ = std::string("Tab did not reach ") + field_names[i];
                return;
            }
            // Selects the old text, so that the first character typed replaces it; fitting_value
            // always gives at least one.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            type_text(field, QString::fromStdString(values[i]));
            QTest::keyClick(field, Qt::Key_Tab);
        }
    }

    void type_into_a_field(step_log& log, long long n) {
        const std::size_t index = below(form_.entries.size());
        QLineEdit* field = form_.entries[index];
        const int kind = static_cast<int>(below(20));
        // Of 20 draws 16 give a fitting value, 3 any number and 1 any text, so most forms stay
        // close to ones that calculate.
        const std::string text = kind < 16 ? fitting_value(index) : kind < 19 ? any_number() : any_text();
        const bool replace = chance(90);
        log.begin(n, std::string(replace ? "type over " : "type after ") + field_names[index] + " " +
                         shown(QString::fromStdString(text)));
        click_into(field);
        if (replace)
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(field, Qt::Key_End);
        // any_text may be empty. Nothing is typed then, and the old text stays, selected if it was
        // to be replaced.
        type_text(field, QString::fromStdString(text));
        // Read back from the box, which may hold something other than what was typed.
        log.note("now " + shown(field->text()));
    }

    void paste_into_a_field(step_log& log, long long n) {
        const std::size_t index = below(form_.entries.size());
        QLineEdit* field = form_.entries[index];
        const QString text = QString::fromStdString(any_paste(index));
        const bool through_menu = chance(30);
        log.begin(n, std::string("paste ") + (through_menu ? "from the menu " : "") + "into " +
                         field_names[index] + " " + shown(text));
        click_into(field);
        // In the other 3 cases of 10 the text goes in where the click put the cursor, amid what
        // the field already holds.
        if (chance(70))
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(text);
        if (through_menu) {
            // When the menu does not open, open_context_menu has already set failure_, and nothing
            // is pasted.
            if (QWidget* menu = open_context_menu(field))
                QTest::keyClick(menu, Qt::Key_P);
        } else {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        log.note("now " + shown(field->text()));
    }

    // Sends the event that a right click would cause and takes the active popup for the menu. This
    // relies on the menu opening without an event loop of its own, so that sendEvent returns while
    // it is still up. The caller then sends it a key.
    QWidget* open_context_menu(QLineEdit* field) {
        const QPoint at(static_cast<int>(below(static_cast<std::uint64_t>(field->width()))),
                        field->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            failure_ = "the context menu did not open";
        return menu;
    }

    void use_a_context_menu(step_log& log, long long n) {
        const std::size_t index = below(form_.entries.size());
        QLineEdit* field = form_.entries[index];
        static constexpr std::array<std::pair<Qt::Key, const char*>, 5> choices{{
            {Qt::Key_Escape, "dismiss"},
            {Qt::Key_U, "undo"},
            {Qt::Key_T, "cut"},
            {Qt::Key_C, "copy"},
            {Qt::Key_P, "paste"},
        }};
        // Escape is taken outright in 60 cases of 100 and in a fifth of the other 40, which makes
        // 68; undo, cut, copy and paste get 8 each.
        const auto [key, what] = chance(60) ? choices[0] : choices[below(choices.size())];
        log.begin(n, std::string("context menu of ") + field_names[index] + ", " + what);
        click_into(field);
        if (chance(50))
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        // Read after the click and the optional Ctrl+A, so that a difference found below can only
        // come from the menu.
        const QString before = field->text();
        QWidget* menu = open_context_menu(field);
        if (!menu)
            return;
        if (field->text() != before) {
            failure_ = "opening the context menu changed the text from " + shown(before) + " to " +
                       shown(field->text());
            return;
        }
        QTest::keyClick(menu, key);
        // A disabled entry's letter leaves the menu open.
        if (QWidget* still = QApplication::activePopupWidget())
            QTest::keyClick(still, Qt::Key_Escape);
        // Only Escape must leave the text as it was; undo, cut and paste may rightly change it.
        if (key == Qt::Key_Escape && field->text() != before)
            failure_ = "dismissing the context menu changed the text from " + shown(before) + " to " +
                       shown(field->text());
        log.note("now " + shown(field->text()));
    }

    void press_tab(step_log& log, long long n) {
        const bool back = chance(40);
        log.begin(n, back ? "Shift+Tab" : "Tab");
        bring_up_the_form();
        QWidget* focus = QApplication::focusWidget();
        // With no focus widget the main window takes the key, as QTest needs a widget to send it
        // to. Where the focus ends up carries over to later steps, and may be the Calculate
        // button.
        QTest::keyClick(focus ? focus : root_.data(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }

    void press_calculate(step_log& log, long long n) {
        log.begin(n, "Calculate");
        // Keeps the number of open windows, and so the cost of each step, bounded.
        std::vector<QWidget*> open = open_results_windows();
        if (open.size() >= most_results_open)
            open.front()->close();
        bring_up_the_form();
        ++presses;
        // Taken just before the press, so that the difference below counts the windows of this
        // press alone.
        const std::size_t before = windows_opened;
        // Space presses a button only when it has the focus, so the keyboard way is open only if
        // earlier steps left the focus there. chance comes first in the condition, so its draw is
        // spent either way.
        if (chance(20) && QApplication::focusWidget() == form_.calc_button)
            QTest::keyClick(form_.calc_button, Qt::Key_Space);
        else
            QTest::mouseClick(form_.calc_button, Qt::LeftButton);
        QStringList texts;
        for (QLineEdit* field : form_.entries)
            texts << QString::fromStdString(shown(field->text()));
        log.note("form " + texts.join(' ').toStdString());
        if (!messages_.empty()) {
            // Misplaced commas are counted by field, not by every text that had one.
            const auto field = misplaced_comma_field(messages_.back().text, form_reader(form_));
            ++refusals[field ? std::string(field_label(*field)) + ": a misplaced comma"
                             : messages_.back().text.toStdString()];
            log.note("refused: " + messages_.back().text.toStdString());
        }
        // A press must have exactly one answer, a message or a window. Silence gives 0, and a
        // message together with a window gives 2; both fail. The count is taken straight after the
        // click, so an answer that came later would be missed.
        if (messages_.size() + (windows_opened - before) != 1)
            failure_ = "a press gave " + std::to_string(messages_.size()) + " messages and " +
                       std::to_string(windows_opened - before) + " windows";
    }

    void toggle_derisk(step_log& log, long long n) {
        log.begin(n, "click Do Not Derisk");
        bring_up_the_form();
        // Nothing is remembered here: open_results reads the box itself when a window opens.
        QTest::mouseClick(form_.check_derisk, Qt::LeftButton);
    }

    // As a user does it: keys on the focused list, or the list opened and an entry chosen in it.
    void choose_in(QComboBox* selector, step_log& log) {
        QApplication::setActiveWindow(selector->window());
        selector->setFocus(Qt::MouseFocusReason);
        // below needs at least 1, so an empty list ends the action before a row is drawn.
        if (selector->count() == 0)
            return;
        if (chance(60)) {
            static constexpr std::array<Qt::Key, 6> keys{Qt::Key_Down,   Qt::Key_Up,   Qt::Key_PageDown,
                                                         Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = keys[below(keys.size())];
            log.note("key " + QKeySequence(key).toString().toStdString());
            QTest::keyClick(selector, key);
        } else {
            const int row = static_cast<int>(below(static_cast<std::uint64_t>(selector->count())));
            const bool choose = chance(85);
            log.note((choose ? "choose list row " : "open the list at row ") + std::to_string(row) +
                     (choose ? "" : ", then Escape"));
            selector->showPopup();
            QAbstractItemView* list = selector->view();
            // This only moves the highlight in the open list. Return then chooses the row, while
            // Escape closes the list without choosing. The keys go to the list, not to the
            // selector, because the list has the keyboard while it is open.
            list->setCurrentIndex(list->model()->index(row, 0));
            QTest::keyClick(list, choose ? Qt::Key_Return : Qt::Key_Escape);
        }
        log.note("shows " + selector->currentText().toStdString());
    }

    void pick_a_year(step_log& log, long long n) {
        // Null when no results window is open; the step is then logged and does nothing more.
        QWidget* results = any_of(open_results_windows());
        const char* name = chance(50) ? "max_dist_selector" : "desired_year_selector";
        log.begin(n, std::string("pick a year in ") + name);
        if (results)
            choose_in(results->findChild<QComboBox*>(name), log);
    }

    void open_a_popup(step_log& log, long long n) {
        QWidget* results = any_of(open_results_windows());
        const char* button = testing_support::popup_buttons[below(testing_support::popup_buttons.size())];
        log.begin(n, std::string("click ") + button);
        if (!results)
            return;
        // Room is made before the click, and the popup closed may belong to another results window
        // than the one about to be clicked.
        if (std::vector<QWidget*> popups = open_popups(); popups.size() >= most_popups_open)
            popups.front()->close();
        QApplication::setActiveWindow(results);
        QTest::mouseClick(results->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    void close_a_window(step_log& log, long long n) {
        const bool popup = chance(70);
        // The sort of window is settled first. If none of that sort is open the step closes
        // nothing, rather than turning to the other sort.
        QWidget* window = popup ? any_of(open_popups()) : any_of(open_results_windows());
        log.begin(n, std::string("close ") + (window ? window->objectName().toStdString() : "nothing"));
        if (window)
            window->close();
    }

    void click_the_graph(step_log& log, long long n) {
        QWidget* visual = any_of(open_popups("visual_window"));
        log.begin(n, "click the graph");
        if (!visual)
            return;
        QWidget* canvas = visual->findChild<QWidget*>("graph_canvas");
        // below stops one short of the size, so the point is always on the canvas: for a width of
        // 400, x runs from 0 to 399.
        const QPoint at(static_cast<int>(below(static_cast<std::uint64_t>(canvas->width()))),
                        static_cast<int>(below(static_cast<std::uint64_t>(canvas->height()))));
        log.note("at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        QApplication::setActiveWindow(visual);
        QTest::mouseClick(canvas, chance(90) ? Qt::LeftButton : Qt::RightButton, {}, at);
    }

    // Opens a Market Risk window from a results window (Ctrl+M), or acts in one already open.
    void work_market_risk(step_log& log, long long n) {
        std::vector<QWidget*> open = open_popups("market_risk_window");
        // With a Market Risk window already open, one such step in five still asks for another.
        if (open.empty() || below(5) == 0) {
            QWidget* results = any_of(open_results_windows());
            log.begin(n, "open Market Risk");
            if (!results)
                return;
            QApplication::setActiveWindow(results);
            QTest::keyClick(results, Qt::Key_M, Qt::ControlModifier);
            open = open_popups("market_risk_window");
            // step has no check of its own for the figures of these windows, so the verdict on
            // them is put in failure_ here and after market_risk_step.
            if (!open.empty())
                failure_ = market_risk_mismatch(open.back());
            return;
        }
        std::string did;
        log.begin(n, "in Market Risk");
        failure_ = market_risk_step(any_of(open), rng_, did);
        // Known only once the step has returned; if it hangs, the log shows just the line begun
        // above.
        log.note(did);
    }

    void switch_filing_status(step_log& log, long long n) {
        QWidget* guide = any_of(open_popups("tax_guide_window"));
        log.begin(n, "switch the filing status");
        if (guide)
            choose_in(guide->findChild<QComboBox*>("filing_status_selector"), log);
    }

    // Files the what-if windows write go to a folder of the run; the plan they open is the sample's.
    file_dialogs walk_files() {
        // Answers the file dialogs in code, since a real one would wait for a person.
        file_dialogs files;
        files.open = [this](QWidget*, const file_request&) {
            const QString path = folder_.filePath(QStringLiteral("sample.corvantis"));
            // Written at the first request and used again at the later ones.
            if (!QFile::exists(path))
                write_plan_file(path, plan_of_inputs(samples::typical));
            return path;
        };
        files.save = [this](QWidget*, const file_request& request) {
            // A name of its own each time: two windows may be writing at once.
            return folder_.filePath(QStringLiteral("written %1.").arg(++files_written_) +
                                    request.default_suffix);
        };
        files.confirm = [](QWidget*, const QString&, const QString&) { return true; };
        files.ask_save = [](QWidget*, const QString&) { return save_answer::discard; };
        return files;
    }

    std::vector<QWidget*> open_whatif(const whatif_window& kind) const {
        // The search goes through all depths below the main window. A window closed but not yet
        // deleted is passed over, as it has nothing to show that could be checked or typed into.
        std::vector<QWidget*> open;
        if (root_)
            for (QWidget* window : root_->findChildren<QWidget*>(QString::fromUtf8(kind.object_name)))
                if (window->isWindow() && window->isVisible())
                    open.push_back(window);
        return open;
    }

    // What a person might type into one of a what-if window's entries.
    std::string whatif_value(const QLineEdit* entry) {
        const QString name = entry->objectName();
        // An entry for a form field is named after it, with an underscore and something more. The
        // underscore keeps a field called ab from claiming the entry abc_1.
        for (std::size_t i = 0; i < field_names.size(); ++i)
            if (name.startsWith(QString::fromUtf8(field_names[i]) + '_'))
                return chance(85) ? fitting_value(i) : chance(50) ? any_number() : any_text();
        // With only one or two digits, the same plan name soon turns up twice.
        if (name.startsWith(QStringLiteral("plan_name")))
            return chance(80) ? "Plan " + digits(1 + below(2)) : any_text();
        // Any other entry gets a number of one or two digits in 80 cases of 100, sometimes with
        // one decimal; the rest divide evenly between any number and any text.
        return chance(80)   ? digits(1 + below(2)) + (chance(20) ? "." + digits(1) : "")
               : chance(50) ? any_number()
                            : any_text();
    }

    // Opens a what-if window from the main window, or types into one and then leaves the entry with Tab,
    // presses one of the window's shortcuts inside it, or leaves the edit where it is.
    void use_a_whatif_window(step_log& log, long long n) {
        const whatif_window& kind = whatif_windows()[below(whatif_windows().size())];
        std::vector<QWidget*> open = open_whatif(kind);
        // With no window of this kind open, one is asked for. With one open, a second is asked for
        // in 1 step of 10, and with two open none is.
        if (open.empty() || (open.size() < most_whatif_open && chance(10))) {
            log.begin(n, std::string("open ") + kind.object_name + " with " +
                             kind.open.toString().toStdString());
            bring_up_the_form();
            QWidget* focus = QApplication::focusWidget();
            // Sent to whatever has the focus, so the shortcut has to work from inside a form field
            // too.
            QTest::keySequence(focus ? focus : root_.data(), kind.open);
            return;
        }
        QWidget* window = any_of(open);
        std::vector<QLineEdit*> entries;
        // A user could not click into a hidden or disabled box, so those are left out.
        for (QLineEdit* entry : window->findChildren<QLineEdit*>())
            if (entry->isVisible() && entry->isEnabled())
                entries.push_back(entry);
        QLineEdit* entry = any_of(entries);
        if (!entry) {
            log.begin(n, std::string("nothing to type into in ") + kind.object_name);
            return;
        }
        const QString text = QString::fromStdString(whatif_value(entry));
        log.begin(n, std::string(kind.object_name) + ": type over " + entry->objectName().toStdString() +
                         " " + shown(text));
        // A click into another window closes whatever menu a step before left open, as it would for a user.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QApplication::setActiveWindow(window);
        settle();
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(entry->width() - 4, entry->height() / 2));
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        type_text(entry, text);
        // 0 to 3 leaves with Tab, 4 to 8 presses a shortcut and 9 leaves the edit unfinished: 40,
        // 50 and 10 in 100.
        const auto then = below(10);
        if (then < 4) {
            log.note("then Tab");
            QTest::keyClick(entry, Qt::Key_Tab);
        } else if (then < 9) {
            const QKeySequence& keys = kind.shortcuts[below(kind.shortcuts.size())];
            log.note("then " + keys.toString().toStdString() + " inside it");
            // A disabled entry's keys go to the text box; an enabled one's take the edit first.
            for (const QAction* action : window->actions())
                if (action->shortcut() == keys && action->isEnabled() &&
                    QApplication::activeWindow() == window)
                    acted_on_ = window;
            whatif_shortcuts += acted_on_ ? 1 : 0;
            // Explains in the log why acted_on_ stayed null although the action may be enabled.
            if (QApplication::activeWindow() != window)
                log.note(std::string("the active window is ") +
                         (QApplication::activeWindow()
                              ? QApplication::activeWindow()->objectName().toStdString()
                              : "none"));
            QTest::keySequence(entry, keys);
        } else {
            log.note("and leave the edit there");
        }
    }

    // Removed with its contents after the destructor's body has deleted the windows that write
    // there.
    QTemporaryDir folder_;
    int files_written_ = 0;
    // A shortcut may close and delete the window before step compares it. The pointer is null by
    // then and matches no open window.
    QPointer<QWidget> acted_on_; // the what-if window whose shortcut this step pressed inside an entry
    std::mt19937_64 rng_;
    QPointer<QWidget> root_;
    // Filled by start with widgets of the main window, so it is of use only after start and while
    // root_ lives.
    main_form form_;
    std::vector<testing_support::shown_message> messages_;
    std::vector<opened_results> results_;
    ownership_check ownership_;
    std::string failure_;
};

// A step that never returns cannot be reported from the test thread: this one tells the seed and the last
// steps, then ends the process.
class hang_watch {
  public:
    // The log is held by reference and read from the other thread, so it must outlive the watch;
    // the test declares it first.
    hang_watch(std::uint64_t seed, const step_log& log, std::chrono::seconds limit)
        : seed_(seed), log_(log), limit_(limit), thread_([this] { watch(); }) {}
    ~hang_watch() {
        {
            // done_ changes under the lock so that watch cannot miss the wake-up between testing
            // its condition and going to sleep. If it did, join would wait until limit_ ran out.
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void step_started(long long n) {
        std::lock_guard lock(mutex_);
        step_ = n;
        ++beat_;
        wake_.notify_one();
    }

  private:
    void watch() {
        std::unique_lock lock(mutex_);
        while (!done_) {
            const auto beat = beat_;
            // wait_for returns the condition's last value, so false means that no step has begun
            // for the whole of limit_. A new step ends the wait, and the loop starts a fresh one:
            // with 30 seconds, a step that takes 29 passes and the next has 30 again. The first
            // wait begins with the watch itself.
            if (!wake_.wait_for(lock, limit_, [&] { return done_ || beat_ != beat; })) {
                // recent needs only the log's mutex, which the test thread holds just while it
                // writes a line, so a stuck step does not block the report.
                std::fprintf(stderr,
                             "CORVANTIS_SEED=%llu: step %lld has not finished after %llds. Last steps:\n%s",
                             static_cast<unsigned long long>(seed_), step_,
                             static_cast<long long>(limit_.count()), log_.recent().c_str());
                // _Exit runs no destructors or exit handlers, some of which could wait for the
                // stuck thread, so the text is flushed by hand first.
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::uint64_t seed_;
    const step_log& log_;
    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    long long step_ = 0;
    unsigned long long beat_ = 0;
    // Declared last, because the thread starts in the constructor and uses the members above at
    // once; they must be initialised before it.
    std::thread thread_;
};

// The few slowest steps of a run, with what each did, for the report.
class slowest_steps {
  public:
    explicit slowest_steps(std::size_t keep) : keep_(keep) {}

    void add(long long ms, std::string what) {
        steps_.emplace_back(ms, std::move(what));
        // Stable, and the new step stands at the end, so of two equal times the earlier stays
        // ahead. With five kept, a sixth step as slow as the fifth is the one dropped.
        std::stable_sort(steps_.begin(), steps_.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        if (steps_.size() > keep_)
            steps_.pop_back();
    }

    std::string report(const std::string& prefix) const {
        std::string out;
        for (const auto& [ms, what] : steps_)
            out += prefix + "slow step, " + std::to_string(ms) + " ms: " + what + "\n";
        return out;
    }

  private:
    std::size_t keep_;
    std::vector<std::pair<long long, std::string>> steps_;
};

TEST(monkey, random_walk_through_the_whole_program) {
    const auto seed = run_seed();
    ASSERT_TRUE(seed) << "CORVANTIS_SEED must be a whole number";
    // Printed and flushed before the program starts, so that a crash or a hang still leaves the
    // seed in the output.
    std::cout << "[ seed     ] CORVANTIS_SEED=" << *seed << std::endl;
    RecordProperty("seed", std::to_string(*seed));
    const long long steps = setting("CORVANTIS_MONKEY_STEPS", CORVANTIS_MONKEY_STEPS);

    const testing_support::quiet_warnings quiet;
    // Locals are destroyed in reverse order: first the watch joins its thread, then the log it
    // reads goes, and only then is the main window deleted.
    monkey_run run(*seed);
    ASSERT_TRUE(run.start()) << "the main window did not come up";
    step_log log(25);
    // Only a step that never returns fails the run: how long the others take depends on how busy the machine
    // is, so they are reported, slowest first, and never judged.
    hang_watch watch(*seed, log, std::chrono::seconds(30));
    slowest_steps slowest(5);
    QElapsedTimer whole;
    whole.start();
    for (long long n = 1; n <= steps; ++n) {
        watch.step_started(n);
        QElapsedTimer timer;
        timer.start();
        const std::string wrong = run.step(log, n);
        // Read before the next begin, while the newest line is still this step's, with the notes
        // it gathered.
        slowest.add(timer.elapsed(), log.latest());
        if (!wrong.empty()) {
            // ADD_FAILURE records the failure and carries on, so the return is needed to end the
            // walk. Steps taken after a failure would start from a state already known to be
            // wrong.
            ADD_FAILURE() << "CORVANTIS_SEED=" << *seed << " failed at step " << n << ": " << wrong
                          << "\nLast steps:\n"
                          << log.recent();
            return;
        }
    }
    // Reached only when every step passed; a failed walk prints its last steps instead.
    std::cout << "[ monkey   ] " << steps << " steps in " << whole.elapsed() << " ms: " << run.presses
              << " presses of Calculate, " << run.windows_opened << " results windows, "
              << run.whatif_shortcuts << " what-if shortcuts inside an edit" << std::endl;
    std::cout << slowest.report("[ monkey   ] ");
    for (const auto& [message, count] : run.refusals)
        std::cout << "[ monkey   ] " << count << " refused: " << message << std::endl;
}

} // namespace
} // namespace corvantis::monkey
