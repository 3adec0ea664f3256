/*
 * Tests the menu actions around the main form: saving and opening plans, comparisons, market risk,
 * the sensitivity grid, help, quitting and starting with a plan file. A recorder stands in for the
 * dialogs: a test queues the paths that file dialogs will return and sets the answer to save
 * questions, presses a shortcut or triggers an action, then reads back the requests, questions and
 * messages that were recorded. Files are real and live in a temporary folder that belongs to the
 * fixture. Answers must be in place before the key press, because the action runs within it, and a
 * file dialog with no path left counts as cancelled.
 */
#include "app/main_window.h"
#include "app/plan_actions.h"
#include "app/startup.h"
#include "app_test_support.h"
#include "engine/format.h"
#include "engine/validation.h"
#include "figures/disclaimer_text.h"
#include "files/comparison_file.h"
#include "files/plan_file.h"
#include "sample_inputs.h"
#include "ui/input_check.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace corvantis {
namespace {

using testing_support::recorder;
using testing_support::shown_message;

using form_texts = std::array<QString, form_field_count>;

// Takes a copy of the visible texts, so a later state of the same form, or another form, can be
// compared with it as a whole.
form_texts form_texts_of(const main_form& form) {
    form_texts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = form.entries[i]->text();
    return texts;
}

// A failed ASSERT leaves only this helper and not the calling test, which goes on with the failure
// recorded. The file is flushed and closed when the QFile goes out of scope, so callers can read
// it at once.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A main window with its menus, shown and active so that its shortcuts reach it.
struct shown_form {
    // The recorder is held through its services and must outlive this object. A constructor cannot
    // use ASSERT, so a window that fails to become active is recorded as a failure and the test
    // continues.
    explicit shown_form(recorder& record) {
        root.show();
        form = build_main_window(&root, record.services());
        QApplication::setActiveWindow(&root);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&root));
    }
    // The key goes to the widget with the focus, as real typing does, so the shortcut has to get
    // past a focused line edit to reach the menu. It needs some widget to hold the focus.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier); }

    QWidget root;
    main_form form;
};

// Windows are created inside the test bodies and so are destroyed before these members, which
// keeps the folder and the recorder alive for as long as a window can use them.
class plan_menu : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    recorder record;
};

TEST_F(plan_menu, a_plan_saved_with_ctrl_s_opens_with_ctrl_o_into_identical_texts) {
    shown_form typed(record);
    // The texts mix numbers that will be re-formatted, an empty field and forms such as 15% and 12
    // 000, because a plan file must bring back what the fields show, whether or not Calculate
    // would accept it.
    const std::array<const char*, form_field_count> keys{"45", "65",  "7.",  "10000",
                                                         "",   "15%", "1e5", "12 000"};
    for (std::size_t i = 0; i < form_field_count; ++i) {
        QTest::keyClicks(typed.form.entries[i], keys[i]);
        // The remainder wraps the focus from the last field back to the first: for i = 7, (7 + 1)
        // % 8 is 0. Without it the last field would never lose focus.
        typed.form.entries[(i + 1) % form_field_count]->setFocus(); // leaving the field re-formats it
    }
    typed.form.check_derisk->setChecked(true);
    // The snapshot is taken after the re-formatting, so the comparison below is with the displayed
    // texts, 7.0 and 10,000, and not with the keys typed.
    const form_texts saved = form_texts_of(typed.form);
    ASSERT_EQ(saved[2], "7.0");
    ASSERT_EQ(saved[3], "10,000");

    record.chosen_paths = {dir.filePath("retire.corvantis")};
    typed.press(Qt::Key_S);
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Save Plan");
    EXPECT_EQ(record.file_requests[0].default_suffix, "corvantis");

    // A second window starts empty and becomes the active one, so matching texts can have come
    // only from the file.
    shown_form fresh(record);
    record.chosen_paths = {dir.filePath("retire.corvantis")};
    fresh.press(Qt::Key_O);
    EXPECT_EQ(form_texts_of(fresh.form), saved);
    EXPECT_TRUE(fresh.form.check_derisk->isChecked());
    EXPECT_TRUE(record.messages.empty());
    EXPECT_TRUE(record.opened.empty()) << "opening a plan calculates nothing";

    // The next save starts where the plan came from.
    fresh.press(Qt::Key_S);
    EXPECT_EQ(record.file_requests.back().suggested, dir.filePath("retire.corvantis"));
}

TEST_F(plan_menu, an_opened_plan_is_re_formatted_as_if_typed) {
    shown_form shown(record);
    // Writing the plan straight to disk bypasses the form, so these untidy texts reach Open as
    // they stand. 045 must come out as 45 and the spaces around 12 must go, while 12a is kept
    // because it is not a number.
    plan raw{{"045", "65", "7.50", "10000", "1,0,0,0", " 12 ", "12a", ","}, false};
    write_file(dir.filePath("raw.corvantis"), plan_json(raw));
    record.chosen_paths = {dir.filePath("raw.corvantis")};
    shown.press(Qt::Key_O);
    EXPECT_EQ(form_texts_of(shown.form),
              (form_texts{"45", "65", "7.5", "10,000", "1,0,0,0", "12", "12a", ","}))
        << "a comma that separates no thousands is kept as written";
}

// A red mark says that the text it is on was refused; it goes once that text is replaced by an opened plan
// or accepted by a Calculate, though neither is an edit.
TEST_F(plan_menu, an_opened_plan_and_a_successful_calculate_clear_the_error_marks) {
    shown_form shown(record);
    const std::array<const char*, form_field_count> refused{"30", "65", "7%", "6,000",
                                                            "x",  "15", "25", "40,000"};
    // setText does not emit textEdited, which Qt reserves for changes made by the user, so a mark
    // that disappears here was not cleared by a handler for typing.
    const auto calculate_with = [&](const std::array<const char*, form_field_count>& texts) {
        for (std::size_t i = 0; i < form_field_count; ++i)
            shown.form.entries[i]->setText(texts[i]);
        shown.form.calc_button->click();
    };
    const auto marked = [&] {
        std::vector<std::size_t> fields;
        for (std::size_t i = 0; i < form_field_count; ++i)
            if (has_input_error_mark(shown.form.entries[i]))
                fields.push_back(i);
        return fields;
    };
    calculate_with(refused);
    // Fields 2 and 4 hold 7% and x, the two texts that are refused. Checking the marks first
    // matters, since the later check for no marks would otherwise pass on a form that never had
    // one.
    ASSERT_EQ(marked(), (std::vector<std::size_t>{2, 4}));

    write_file(dir.filePath("good.corvantis"),
               plan_json(plan{{"30", "65", "7", "6000", "10000", "15", "25", "40000"}, false}));
    record.chosen_paths = {dir.filePath("good.corvantis")};
    shown.press(Qt::Key_O);
    EXPECT_EQ(marked(), std::vector<std::size_t>{});

    // Marks the same fields again, so that the second half tests clearing by Calculate
    // independently of clearing by Open.
    calculate_with(refused);
    ASSERT_EQ(marked(), (std::vector<std::size_t>{2, 4}));
    std::array<const char*, form_field_count> accepted = refused;
    accepted[2] = "7";
    accepted[4] = "10,000";
    calculate_with(accepted);
    // One result in total also shows that neither of the refused attempts opened anything.
    EXPECT_EQ(record.opened.size(), 1u);
    EXPECT_EQ(marked(), std::vector<std::size_t>{});
}

TEST_F(plan_menu, a_file_that_is_no_plan_is_refused_with_one_message_and_the_form_unchanged) {
    // Null bytes stand for a file that is not created, which is different from an empty file. The
    // altered cases depend on the exact spacing written by plan_json: if a replacement matched
    // nothing, the file would remain a good plan and the case would fail for want of a message.
    const std::pair<const char*, QByteArray> cases[] = {
        {"missing.corvantis", {}},
        {"not_json.corvantis", "retire at 65"},
        {"newer.corvantis", plan_json(plan{}).replace("\"corvantis_plan\": 1", "\"corvantis_plan\": 2")},
        {"wrong_type.corvantis",
         plan_json(plan{}).replace("\"do_not_derisk\": false", "\"do_not_derisk\": 0")},
        {"unknown_key.corvantis", plan_json(plan{}).replace("\"end_age\"", "\"retire_age\"")},
    };
    shown_form shown(record);
    QTest::keyClicks(shown.form.entries[0], "45");
    const form_texts before = form_texts_of(shown.form);
    for (const auto& [name, bytes] : cases) {
        const QString path = dir.filePath(name);
        if (!bytes.isNull())
            write_file(path, bytes);
        // One recorder serves all the cases, so its messages are cleared to make the count below
        // belong to this file.
        record.messages.clear();
        record.chosen_paths = {path};
        shown.press(Qt::Key_O);
        ASSERT_EQ(record.messages.size(), 1u) << name;
        EXPECT_EQ(record.messages[0].kind, message_kind::error);
        EXPECT_EQ(record.messages[0].title, "Open Plan");
        // The expected text comes from reading the same file directly, so the box must pass on the
        // reader's explanation unchanged.
        EXPECT_EQ(record.messages[0].text, read_plan_file(path).error) << name;
        EXPECT_TRUE(record.messages[0].text.contains(path)) << record.messages[0].text.toStdString();
        EXPECT_EQ(form_texts_of(shown.form), before) << name;
        EXPECT_FALSE(shown.form.check_derisk->isChecked());
    }
}

// Tests run as root, whom no permission bit stops: a folder below a regular file cannot be written by anyone.
TEST_F(plan_menu, a_save_that_cannot_be_written_says_why_and_a_cancel_does_nothing) {
    shown_form shown(record);
    write_file(dir.filePath("a_file"), "x");
    // The path treats a regular file as if it were a folder, so opening it for writing fails
    // whatever the user's rights.
    const QString path = dir.filePath("a_file/retire.corvantis");
    record.chosen_paths = {path};
    shown.press(Qt::Key_S);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].kind, message_kind::error);
    EXPECT_EQ(record.messages[0].title, "Save Plan");
    EXPECT_TRUE(record.messages[0].text.startsWith("Could not save \"" + path + "\": "))
        << record.messages[0].text.toStdString();

    shown.press(Qt::Key_S); // the dialog is cancelled
    shown.press(Qt::Key_O);
    // Three requests are the failed save, the cancelled save and the cancelled open. The message
    // count stays at one, so a cancel is silent.
    EXPECT_EQ(record.file_requests.size(), 3u);
    EXPECT_EQ(record.messages.size(), 1u);
}

TEST_F(plan_menu, menus_hold_their_entries_with_their_shortcuts) {
    shown_form shown(record);
    // Entries are compared in order. The pair of empty strings is the separator, which QMenu also
    // lists as an action, with neither text nor shortcut.
    const std::pair<const char*, std::vector<std::pair<QString, QString>>> menus[] = {
        {"file_menu", {{"&Open Plan…", "Ctrl+O"}, {"&Save Plan…", "Ctrl+S"}, {"", ""}, {"&Quit", "Ctrl+Q"}}},
        {"plan_menu",
         {{"&Compare Plans…", "Ctrl+K"},
          {"&Open Comparison…", ""},
          {"Sensitivity &Grid…", "Ctrl+G"},
          {"&Market Risk…", "Ctrl+M"}}},
        {"help_menu", {{"How the Calculation &Works", ""}, {"&About Corvantis", ""}}},
    };
    for (const auto& [name, entries] : menus) {
        auto* menu = shown.root.findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr) << name;
        std::vector<std::pair<QString, QString>> seen;
        for (QAction* action : menu->actions())
            seen.emplace_back(action->text(), action->shortcut().toString());
        EXPECT_EQ(seen, entries) << name;
    }
}

TEST_F(plan_menu, the_plan_menu_stands_between_file_and_help) {
    shown_form shown(record);
    QStringList titles;
    for (QAction* action : shown.root.findChild<QMenuBar*>()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Plan", "&Help"}));
}

TEST_F(plan_menu, compare_plans_opens_the_form_as_plan_a_once_it_passes_calculates_checks) {
    shown_form shown(record);
    // The search runs anew on each call, so the count reflects the windows that exist at that
    // moment. It also requires them to be children of the main window.
    const auto compare_windows = [&shown] { return shown.root.findChildren<QWidget*>("compare_window"); };
    shown.form.entries[0]->setText("40");
    shown.press(Qt::Key_K);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].title, "Input Error");
    EXPECT_TRUE(record.messages[0].text.startsWith(msg_invalid_numbers));
    EXPECT_TRUE(compare_windows().isEmpty());

    const char* typed[8] = {"40", "65", "7", "10000", "50,000", "15", "25", "40,000"};
    for (std::size_t i = 0; i < 8; ++i)
        shown.form.entries[i]->setText(typed[i]);
    shown.form.check_derisk->setChecked(true);
    // Gives the key press a definite receiver in the main window after the refused attempt.
    shown.form.entries[0]->setFocus();
    shown.press(Qt::Key_K);
    ASSERT_EQ(compare_windows().size(), 1);
    QWidget* window = compare_windows().front();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLineEdit*>("plan_name_0")->text(), "Plan A");
    // setText does not re-format, so the form still shows 10000 without a comma, and the
    // comparison must take over that text as it stands.
    EXPECT_EQ(window->findChild<QLineEdit*>("entry_annual_contrib_0")->text(), "10000");
    EXPECT_TRUE(window->findChild<QCheckBox*>("check_derisk_0")->isChecked());
    // The one message is left from the refused attempt; the accepted one adds none.
    EXPECT_EQ(record.messages.size(), 1u);
    EXPECT_TRUE(record.opened.empty());
}

// A plan that calculates, in the form and saved at path.
void type_and_save(shown_form& shown, recorder& record, const QString& path) {
    const char* typed[8] = {"40", "65", "7", "10,000", "50,000", "15", "25", "40,000"};
    for (std::size_t i = 0; i < 8; ++i)
        shown.form.entries[i]->setText(typed[i]);
    // The path is queued before the key press because Save asks for it during the press.
    // Afterwards the queue is used up and the form counts as saved, which the quitting test relies
    // on.
    record.chosen_paths = {path};
    shown.press(Qt::Key_S);
}

// The form's plan is named by its file in Compare Plans, as corvantis-cli --compare names it.
TEST_F(plan_menu, compare_plans_names_the_forms_plan_by_its_file) {
    shown_form shown(record);
    type_and_save(shown, record, dir.filePath("retire early.corvantis"));
    shown.press(Qt::Key_K);
    const auto windows = shown.root.findChildren<QWidget*>("compare_window");
    ASSERT_EQ(windows.size(), 1);
    // The name is the file name without its folder and suffix, and inner spaces are kept. A form
    // with no file gets the name Plan A instead.
    EXPECT_EQ(windows.front()->findChild<QLineEdit*>("plan_name_0")->text(), "retire early");
}

TEST_F(plan_menu, open_comparison_shows_the_files_plans_or_says_why_it_cannot) {
    comparison saved;
    plan later = plan_of_inputs(samples::typical);
    // The second plan differs from the first in End Age alone and has its own name, so the two
    // columns cannot be confused.
    later.fields[1] = "67";
    saved.plans = {{"Plan A", plan_of_inputs(samples::typical)}, {"Retire at 67", later}};
    const QString good = dir.filePath("two.corvantis-comparison");
    // Writing reports success with an empty string and failure with the reason, so a comparison
    // with an empty string stops the test on a failed write.
    ASSERT_EQ(write_comparison_file(good, saved), "");
    const QString bad = dir.filePath("bad.corvantis-comparison");
    write_file(bad, "{}");

    shown_form shown(record);
    // Paths are handed out in order: the first trigger gets the bad file and the second the good
    // one. One message and one window at the end therefore show that the bad file opened no window
    // and the good one raised no message.
    record.chosen_paths = {bad, good};
    for (int i = 0; i < 2; ++i)
        shown.root.findChild<QAction*>("open_comparison_action")->trigger();
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].title, "Open Comparison");
    EXPECT_EQ(record.messages[0].text, read_comparison_file(bad).error);
    EXPECT_EQ(record.file_requests[0].filter, "Corvantis comparisons (*.corvantis-comparison)");
    const auto windows = shown.root.findChildren<QWidget*>("compare_window");
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows.front()->findChild<QLineEdit*>("plan_name_1")->text(), "Retire at 67");
    // The title takes the file's base name, and the placeholder sits directly behind it so that
    // the change mark appears next to the name.
    EXPECT_EQ(windows.front()->windowTitle(), QStringLiteral("two[*] \u2014 Compare Plans"));
}

// Quitting closes the windows opened from the main window first, each asking about its own changes; one
// kept open keeps the run going.
TEST_F(plan_menu, quitting_asks_about_an_edited_comparison_and_cancel_keeps_the_run) {
    shown_form shown(record);
    type_and_save(shown, record, dir.filePath("plan.corvantis"));
    shown.press(Qt::Key_K);
    QWidget* compare = shown.root.findChild<QWidget*>("compare_window");
    ASSERT_NE(compare, nullptr);
    // Adding a variant is the unsaved change. The form itself was just saved, so the one question
    // expected below can only be about the comparison.
    compare->findChild<QAction*>("add_variant_action")->trigger();
    record.save_reply = save_answer::cancel;
    QApplication::setActiveWindow(&shown.root);
    shown.root.close();
    ASSERT_EQ(record.save_questions.size(), 1u);
    EXPECT_EQ(record.save_questions[0], "Save changes to this comparison?");
    // Cancel must stop the whole close: the comparison stays open and so does the main window,
    // although the form has nothing to lose.
    EXPECT_TRUE(shown.root.isVisible());
    EXPECT_TRUE(compare->isVisible());

    // The same close with another answer goes through, which also shows that the cancelled attempt
    // left both windows able to close later.
    record.save_reply = save_answer::discard;
    shown.root.close();
    EXPECT_FALSE(shown.root.isVisible());
    EXPECT_FALSE(compare->isVisible());
}

// Each field holds the text that reads back as the plan's value.
void type_plan(const main_form& form, const projection_inputs& plan) {
    // The value of facts.field is used as the index into entries, so the enumeration has to follow
    // the order of the fields on the form.
    for (const field_facts& facts : form_fields)
        form.entries[static_cast<std::size_t>(facts.field)]->setText(
            QString::fromStdString(input_text(plan, facts.field)));
}

TEST_F(plan_menu, ctrl_m_opens_the_forms_plan_in_market_risk_once_it_passes_calculates_checks) {
    shown_form shown(record);
    const auto risk_windows = [&shown] { return shown.root.findChildren<QWidget*>("market_risk_window"); };
    shown.form.entries[0]->setText("40");
    shown.press(Qt::Key_M);
    // With one field filled, the plan is refused before any window is made. The count is still one
    // at the end, so the second attempt raised no message.
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].title, "Input Error");
    EXPECT_TRUE(risk_windows().isEmpty());

    type_plan(shown.form, samples::typical);
    shown.form.entries[0]->setFocus();
    shown.press(Qt::Key_M);
    ASSERT_EQ(risk_windows().size(), 1);
    EXPECT_TRUE(risk_windows().front()->isVisible());
    EXPECT_EQ(risk_windows().front()->windowTitle(), "Market Risk");
    EXPECT_EQ(record.messages.size(), 1u);
}

TEST_F(plan_menu, ctrl_g_opens_the_forms_plan_as_the_centre_of_a_sensitivity_grid) {
    shown_form shown(record);
    // The texts are set while the form may have no changes in focus, so the grid gets them as
    // written by input_text and not as re-formatted by leaving a field.
    type_plan(shown.form, samples::typical);
    shown.press(Qt::Key_G);
    auto* grid = shown.root.findChild<QWidget*>("sensitivity_window");
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(record.messages.empty());
}

TEST_F(plan_menu, ctrl_g_on_a_form_calculate_refuses_shows_the_input_error_box_and_opens_nothing) {
    shown_form shown(record);
    type_plan(shown.form, samples::typical);
    // Only End Age is spoiled in a plan that is otherwise accepted, so the message must be the one
    // for that field and not the general one about invalid numbers.
    shown.form.entries[static_cast<std::size_t>(form_field::end_age)]->setText("20");
    shown.press(Qt::Key_G);
    EXPECT_EQ(shown.root.findChild<QWidget*>("sensitivity_window"), nullptr);
    ASSERT_EQ(record.messages.size(), 1u);
    // Comparing the whole record checks kind, title and text together, and ties the wording to the
    // constants shared with Calculate.
    EXPECT_EQ(record.messages[0], (shown_message{message_kind::error, input_error_title, msg_end_age}));
}

TEST_F(plan_menu, about_tells_the_version_the_licence_and_the_disclaimer) {
    shown_form shown(record);
    shown.root.findChild<QAction*>("about_action")->trigger();
    ASSERT_EQ(record.messages.size(), 1u);
    const shown_message& about = record.messages[0];
    EXPECT_EQ(about.kind, message_kind::information);
    EXPECT_EQ(about.title, "About Corvantis");
    // The three literals are joined by the compiler, so CORVANTIS_VERSION has to expand to a
    // quoted string.
    EXPECT_TRUE(about.text.startsWith("Corvantis " CORVANTIS_VERSION "\n")) << about.text.toStdString();
    EXPECT_TRUE(about.text.contains("MIT License"));
    // The disclaimer's words, without a word of the buttons to press.
    EXPECT_TRUE(about.text.endsWith(QString::fromStdString(printed_disclaimer_text())));
    EXPECT_TRUE(about.text.contains("\nYou acknowledge that any investment decisions you make"));
    EXPECT_FALSE(about.text.contains("I Agree"));
    EXPECT_FALSE(about.text.contains("Click"));
}

TEST_F(plan_menu, ctrl_q_closes_the_main_window) {
    shown_form shown(record);
    shown.press(Qt::Key_Q);
    EXPECT_FALSE(shown.root.isVisible());
}

// The title as the window system shows it: Qt puts "*" for [*] while the window is modified.
QString shown_title(const QWidget& window) {
    // windowTitle returns the raw text with its placeholder, so the substitution is done here. A
    // raw title of myplan[*] — Corvantis reads myplan* — Corvantis when modified and myplan —
    // Corvantis when not.
    QString title = window.windowTitle();
    return title.replace("[*]", window.isWindowModified() ? "*" : "");
}

TEST_F(plan_menu, the_title_names_the_plan_and_marks_changes_not_saved) {
    shown_form shown(record);
    EXPECT_EQ(shown.root.windowTitle(), "Corvantis[*]");
    EXPECT_EQ(shown_title(shown.root), "Corvantis");
    // Never saved, the form counts as changed once a field holds text; the check box alone is no plan.
    shown.form.check_derisk->setChecked(true);
    EXPECT_EQ(shown_title(shown.root), "Corvantis");
    QTest::keyClicks(shown.form.entries[0], "45");
    EXPECT_EQ(shown_title(shown.root), "Corvantis*");
    shown.form.entries[0]->clear();
    EXPECT_EQ(shown_title(shown.root), "Corvantis");

    QTest::keyClicks(shown.form.entries[0], "45");
    record.chosen_paths = {dir.filePath("myplan.corvantis")};
    shown.press(Qt::Key_S);
    ASSERT_EQ(record.file_requests.size(), 1u);
    ASSERT_TRUE(record.messages.empty()) << record.messages[0].text.toStdString();
    // The save stored 45 with the box ticked, and that state is what the next checks compare with.
    EXPECT_EQ(shown_title(shown.root), "myplan \u2014 Corvantis");
    // Changed, then changed back to what was saved.
    shown.form.check_derisk->setChecked(false);
    // The change mark follows a comparison with the saved state and not a flag that stays set:
    // unticking the box adds the star, and ticking it again removes it without a save.
    EXPECT_EQ(shown_title(shown.root), "myplan* \u2014 Corvantis");
    shown.form.check_derisk->setChecked(true);
    EXPECT_EQ(shown_title(shown.root), "myplan \u2014 Corvantis");
    EXPECT_TRUE(record.save_questions.empty());
}

// One way of leaving a changed form. The name also serves as the file name, and so as the plan
// name expected in the question.
struct save_question_case {
    const char* name;
    bool saved_before;      // the plan has a file: Save writes there without a dialog
    save_answer answer;     // to "Save changes to …?"
    bool dialog_gives_path; // when Save asks where
    bool closes;
    const char* file_holds; // Current Age in the plan file afterwards, or nullptr for no file
};

// Quit (Ctrl+Q) and the close control are one path: both close root.
TEST_F(plan_menu, quitting_a_changed_form_asks_and_keeps_everything_on_cancel) {
    const save_question_case cases[] = {
        {"cancel", true, save_answer::cancel, false, false, "45"},
        {"discard", true, save_answer::discard, false, true, "45"},
        {"save_to_its_file", true, save_answer::save, false, true, "46"},
        {"save_without_a_file_asks_where", false, save_answer::save, true, true, "46"},
        {"save_dialog_cancelled", false, save_answer::save, false, false, nullptr},
        {"discard_without_a_file", false, save_answer::discard, false, true, nullptr},
    };
    for (const save_question_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recorder for each case keeps questions, requests and queued paths from leaking into
        // the next. It is declared before the window so that it is destroyed after it.
        recorder quit;
        const QString path = dir.filePath(QString("%1.corvantis").arg(c.name));
        auto shown = std::make_unique<shown_form>(quit);
        QTest::keyClicks(shown->form.entries[0], "45");
        if (c.saved_before) {
            quit.chosen_paths = {path};
            shown->press(Qt::Key_S);
        }
        // Every case leaves with 46 in the form while an earlier save wrote 45, so the number
        // found in the file tells whether the final save took place.
        shown->form.entries[0]->setText("46");
        // Drops the request made by the preparing save, so the count checked below covers what
        // quitting itself asked for.
        quit.file_requests.clear();
        quit.save_reply = c.answer;
        // Without a queued path, a save dialog counts as cancelled. In save_dialog_cancelled this
        // must keep the window open although the answer was Save.
        if (c.dialog_gives_path)
            quit.chosen_paths = {path};
        shown->press(Qt::Key_Q);

        ASSERT_EQ(quit.save_questions.size(), 1u);
        EXPECT_EQ(quit.save_questions[0], c.saved_before ? QString("Save changes to %1?").arg(c.name)
                                                         : QString("Save changes to Untitled?"));
        EXPECT_EQ(shown->root.isVisible(), !c.closes);
        // The form keeps its text whatever the answer, even after the window has closed.
        EXPECT_EQ(shown->form.entries[0]->text(), "46");
        // Save on a plan with a file asks nothing more; on one without, it asks where as Save Plan… does.
        EXPECT_EQ(quit.file_requests.size(), !c.saved_before && c.answer == save_answer::save ? 1u : 0u);
        // A null expectation means that no file may exist: discarding, or cancelling the dialog,
        // must not leave an empty one behind.
        if (c.file_holds)
            EXPECT_EQ(read_plan_file(path).read->fields[0], c.file_holds);
        else
            EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(plan_menu, nothing_is_asked_when_nothing_would_be_lost) {
    shown_form shown(record);
    // An untouched form closes at once, with no question.
    shown.press(Qt::Key_Q);
    EXPECT_FALSE(shown.root.isVisible());

    shown_form saved(record);
    QTest::keyClicks(saved.form.entries[0], "45");
    record.chosen_paths = {dir.filePath("kept.corvantis")};
    saved.press(Qt::Key_S);
    // The save used up the first path, so Open needs it queued again. Opening the plan just saved
    // must leave the form unchanged, both before the load and after it.
    record.chosen_paths = {dir.filePath("kept.corvantis")};
    saved.press(Qt::Key_O);
    saved.press(Qt::Key_Q);
    EXPECT_TRUE(record.save_questions.empty());
    EXPECT_FALSE(saved.root.isVisible());
}

TEST_F(plan_menu, open_plan_on_a_changed_form_asks_first_and_cancel_opens_nothing) {
    shown_form shown(record);
    QTest::keyClicks(shown.form.entries[0], "45");
    record.save_reply = save_answer::cancel;
    shown.press(Qt::Key_O);
    EXPECT_EQ(record.save_questions, std::vector<QString>{"Save changes to Untitled?"});
    // The question comes before the file dialog, so Cancel ends the action before the user has to
    // choose a file.
    EXPECT_TRUE(record.file_requests.empty()) << "no file dialog after Cancel";
    EXPECT_EQ(shown.form.entries[0]->text(), "45");

    write_file(dir.filePath("other.corvantis"), plan_json(plan{{"50", "", "", "", "", "", "", ""}, false}));
    record.save_reply = save_answer::discard;
    record.chosen_paths = {dir.filePath("other.corvantis")};
    shown.press(Qt::Key_O);
    // The count includes the question from the cancelled attempt, so the second Open asked exactly
    // once more.
    EXPECT_EQ(record.save_questions.size(), 2u);
    EXPECT_EQ(shown.form.entries[0]->text(), "50");
    EXPECT_EQ(shown_title(shown.root), "other \u2014 Corvantis");
}

// Every file dialog starts in the folder of the last file of ours, named after the plan.
TEST_F(plan_menu, dialogs_start_in_the_last_folder_with_the_plans_name) {
    shown_form shown(record);
    shown.press(Qt::Key_S);
    // With no file used yet, Save suggests a default name in the home folder. No path is queued,
    // so this dialog is cancelled.
    EXPECT_EQ(record.file_requests.back().suggested, QDir::home().filePath("plan.corvantis"));
    write_file(dir.filePath("myplan.corvantis"), plan_json(plan{}));
    record.chosen_paths = {dir.filePath("myplan.corvantis")};
    shown.press(Qt::Key_O);
    // Open still starts in the home folder, because the cancelled save before it must not be
    // remembered as a place.
    EXPECT_EQ(record.file_requests.back().suggested, QDir::homePath());
    // Opening the file records its folder and its name. From then on Save suggests the folder with
    // the name, while Open suggests the folder alone.
    EXPECT_EQ(record.places->folder, dir.path());
    EXPECT_EQ(record.places->plan_name, "myplan");
    shown.press(Qt::Key_S);
    EXPECT_EQ(record.file_requests.back().suggested, dir.filePath("myplan.corvantis"));
    shown.press(Qt::Key_O);
    EXPECT_EQ(record.file_requests.back().suggested, dir.path());
}

TEST_F(plan_menu, help_explains_the_calculation_beside_its_equations) {
    shown_form shown(record);
    shown.root.findChild<QAction*>("calculation_guide_action")->trigger();
    auto* guide = shown.root.findChild<QWidget*>("calculation_guide_window");
    ASSERT_NE(guide, nullptr);
    // The guide is found as a child of the main window yet must be a window of its own, not a
    // panel inside the form.
    EXPECT_TRUE(guide->isWindow());
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "How the Calculation Works");
    EXPECT_NE(guide->findChild<QWidget*>("equations_table"), nullptr);
    // Line breaks are turned into spaces so that a phrase is found wherever the label happens to
    // wrap it.
    const QString assumptions =
        guide->findChild<QLabel*>("calculation_assumptions")->text().replace('\n', ' ');
    // The rates come from the engine's constants, so the guide has to state the figures that the
    // calculation uses.
    const std::string derisked = format_shortest(derisked_growth_percent) + " % a year";
    const std::string kept = format_shortest(not_derisked_growth_percent) + " % with Do Not Derisk";
    for (const std::string& said :
         {std::string("Assumed Growth (%)"), std::string("End Age"), derisked, kept})
        EXPECT_TRUE(assumptions.contains(QString::fromStdString(said))) << said;
}

// What the program does with `corvantis FILE` once the disclaimer is agreed to.
TEST_F(plan_menu, a_plan_named_at_start_fills_the_form_after_the_disclaimer) {
    const QString good = dir.filePath("good.corvantis");
    write_file(good, plan_json(plan{{"45", "65", "7.0", "10,000", "", "", "", ""}, true}));
    const std::pair<QString, std::vector<shown_message>> cases[] = {
        {good, {}},
        {dir.filePath("gone.corvantis"),
         {{message_kind::error, "Open Plan",
           "Could not open \"" + dir.filePath("gone.corvantis") + "\": No such file or directory."}}},
    };
    for (const auto& [path, messages] : cases) {
        recorder start;
        // The click on the accept button is arranged beforehand, because the disclaimer is shown
        // and answered within the call to start_main_window.
        testing_support::when_found(testing_support::visible_disclaimer, [](QWidget* disclaimer) {
            disclaimer->findChild<QPushButton*>("accept_button")->click();
        });
        QWidget* root = start_main_window(start.services(), path);
        ASSERT_NE(root, nullptr);
        // A missing file still gives a window: its fields are empty, the box is unticked and the
        // one error has been reported. With the good file the fields are filled and there is no
        // message.
        const bool filled = path == good;
        EXPECT_EQ(root->findChild<QLineEdit*>("entry_annual_contrib")->text(), filled ? "10,000" : "");
        EXPECT_EQ(root->findChild<QCheckBox*>("check_derisk")->isChecked(), filled);
        EXPECT_EQ(start.messages, messages);
        EXPECT_TRUE(start.opened.empty());
        // The caller owns the returned window. Deleting it inside the loop ends it before its
        // recorder goes out of scope and before the next case looks for a disclaimer.
        delete root;
    }
}

} // namespace
} // namespace corvantis
