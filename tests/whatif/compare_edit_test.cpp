// Every action of Compare Plans taken with an edit still in an entry: the keys are typed into the real
// entry and the action is pressed without leaving it, so each column must show, and each file hold, the
// figures of its own inputs.
#include "dialog_recorder.h"
#include "engine/comparison.h"
#include "engine/format.h"
#include "engine/headline.h"
#include "engine/todays_dollars.h"
#include "figures/comparison_text.h"
#include "files/comparison_csv.h"
#include "pdf_reading.h"
#include "sample_inputs.h"
#include "whatif/compare_session.h"
#include "whatif/compare_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvantis {
namespace {

using testing_support::dialog_recorder;

projection_inputs growing_at(double percent) {
    projection_inputs inputs = samples::typical;
    inputs.growth_percent = percent;
    return inputs;
}

const projection_inputs seven = growing_at(7.0); // the sample as opened
const projection_inputs five = growing_at(5.0);  // as typed into Plan A and not left

QString money(double value) {
    return QString::fromStdString(format_money(value));
}

class compare_edit : public ::testing::Test {
  public: // the cases drive the fixture through its helpers
    void open() {
        dialog_services dialogs = record.dialogs();
        dialogs.print = [this](QWidget*, QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path("printed.pdf"));
            return true;
        };
        window =
            open_compare_window(&root, QStringLiteral("Plan A"), plan_of_inputs(samples::typical), dialogs);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QLineEdit* entry(const char* object_name, int column) const {
        return window->findChild<QLineEdit*>(
            QStringLiteral("%1_%2").arg(QString::fromUtf8(object_name)).arg(column));
    }
    QLabel* figure(plan_figure which, int column) const {
        return window->findChild<QLabel*>(
            QStringLiteral("figure_%1_%2").arg(QString::fromUtf8(facts_of(which).key)).arg(column));
    }
    int plan_count() const {
        int count = 0;
        while (entry("plan_name", count))
            ++count;
        return count;
    }
    // Clicks into the entry, selects all and types, as the steps of the fault do; the entry keeps the focus.
    void type_without_leaving(const char* object_name, int column, const QString& text) const {
        QLineEdit* field = entry(object_name, column);
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        ASSERT_TRUE(field->hasFocus());
    }
    // A shortcut pressed where the keyboard is, inside the entry being edited.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Each column's figures are those of its inputs, in the money the window shows.
    void expect_columns(const std::vector<projection_inputs>& inputs, std::optional<double> inflation,
                        const std::string& action) const {
        ASSERT_EQ(plan_count(), static_cast<int>(inputs.size())) << action;
        for (std::size_t c = 0; c < inputs.size(); ++c) {
            projection expected = compute_projection(inputs[c]);
            if (inflation)
                expected = in_todays_dollars(expected, *inflation);
            for (const plan_figure which : {plan_figure::max_annual_distribution, plan_figure::final_value})
                EXPECT_EQ(figure(which, static_cast<int>(c))->text(),
                          QString::fromStdString(figure_value_text(expected, which)))
                    << action << ", column " << c << ", " << facts_of(which).key;
        }
    }

    QTemporaryDir dir;
    dialog_recorder record;
    QWidget root;
    QWidget* window = nullptr;
};

struct edit_case {
    const char* action;
    // The window before Plan A's growth is typed over: how many variants of the sample it holds.
    int variants;
    std::function<void(compare_edit&)> press;
    std::vector<projection_inputs> columns; // after the action
    std::optional<double> inflation;
};

TEST_F(compare_edit, every_action_takes_the_edit_in_progress_first) {
    projection_inputs from_file = samples::typical;
    from_file.end_age = 67;
    ASSERT_EQ(write_plan_file(path("retire later.corvantis"), plan_of_inputs(from_file)), "");
    const edit_case cases[] = {
        {"Add Variant",
         0,
         [](compare_edit& t) { t.press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier); },
         {five, five},
         std::nullopt},
        {"Add Plan from File",
         0,
         [](compare_edit& t) {
             t.record.chosen_paths = {t.path("retire later.corvantis")};
             t.press(Qt::Key_O, Qt::ControlModifier);
         },
         {five, from_file},
         std::nullopt},
        {"Export",
         1,
         [](compare_edit& t) {
             t.record.chosen_paths = {t.path("comparison.csv")};
             t.press(Qt::Key_E, Qt::ControlModifier);
         },
         {five, seven},
         std::nullopt},
        {"Save Comparison Report",
         1,
         [](compare_edit& t) {
             t.record.chosen_paths = {t.path("report.pdf")};
             t.press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
         },
         {five, seven},
         std::nullopt},
        {"Print",
         1,
         [](compare_edit& t) { t.press(Qt::Key_P, Qt::ControlModifier); },
         {five, seven},
         std::nullopt},
        {"Show in today's dollars",
         1,
         [](compare_edit& t) {
             QTest::mouseClick(t.window->findChild<QCheckBox*>("check_todays_dollars"), Qt::LeftButton);
         },
         {five, seven},
         2.5},
    };
    for (const edit_case& c : cases) {
        open();
        for (int i = 0; i < c.variants; ++i)
            window->findChild<QAction*>("add_variant_action")->trigger();
        type_without_leaving("entry_growth", 0, QStringLiteral("5"));
        c.press(*this);
        expect_columns(c.columns, c.inflation, c.action);
        EXPECT_TRUE(record.messages.empty()) << c.action;
        delete window;
    }

    QFile csv(path("comparison.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const std::vector<compared_plan> exported{{"Plan A", compute_headline(five)},
                                              {"Plan B", compute_headline(seven)}};
    EXPECT_EQ(csv.readAll().toStdString(), comparison_csv(exported, std::nullopt));
    for (const char* pdf : {"report.pdf", "printed.pdf"}) {
        const QString text = testing_support::collapsed(testing_support::read_pdf(path(pdf)).pages.join(' '));
        EXPECT_TRUE(text.contains(money(compute_projection(five).final_value))) << pdf;
        EXPECT_TRUE(text.contains(money(compute_projection(seven).final_value))) << pdf;
    }
}

// The fault's own steps: the copy must be of what Plan A shows, and Plan A must show what it holds.
TEST_F(compare_edit, a_variant_added_during_an_edit_copies_the_edit_and_leaves_the_entry_formatted) {
    open();
    type_without_leaving("entry_annual_contrib", 0, QStringLiteral("7000"));
    press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    projection_inputs more = samples::typical;
    more.annual_contrib = 7000.0;
    expect_columns({more, more}, std::nullopt, "Add Variant");
    EXPECT_EQ(entry("entry_annual_contrib", 0)->text(), "7,000");
    EXPECT_EQ(entry("entry_annual_contrib", 1)->text(), "7,000");
    EXPECT_TRUE(entry("plan_name", 1)->hasFocus());
}

// The column removed goes alone: the others keep their widgets, their figures and their differences.
TEST_F(compare_edit, remove_plan_from_the_menu_during_an_edit_keeps_every_other_column) {
    open();
    for (int i = 0; i < 2; ++i)
        window->findChild<QAction*>("add_variant_action")->trigger();
    type_without_leaving("entry_growth", 2, QStringLiteral("6"));
    QTest::keyClick(entry("entry_growth", 2), Qt::Key_Tab);
    const QPointer<QLineEdit> kept_a = entry("entry_growth", 0);
    const QPointer<QLineEdit> kept_c = entry("entry_growth", 2);
    type_without_leaving("entry_growth", 1, QStringLiteral("5"));
    // Alt+P opens the Plan menu from inside the entry, R chooses Remove Plan.
    press(Qt::Key_P, Qt::AltModifier);
    QMenu* menu = window->findChild<QMenu*>("plan_menu");
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_R);
    QApplication::processEvents();

    expect_columns({seven, growing_at(6.0)}, std::nullopt, "Remove Plan");
    EXPECT_EQ(entry("plan_name", 1)->text(), "Plan C");
    EXPECT_EQ(kept_a.data(), entry("entry_growth", 0));
    EXPECT_EQ(kept_c.data(), entry("entry_growth", 1));
    // The window's own keyboard target: the offscreen platform may leave the window inactive after a menu.
    EXPECT_EQ(window->focusWidget(), entry("plan_name", 1));
    const figure_difference d = figure_difference_of(plan_figure::final_value, compute_projection(seven),
                                                     compute_projection(growing_at(6.0)));
    EXPECT_TRUE(window->findChild<QLabel*>("difference_final_value_1")
                    ->text()
                    .startsWith(QString::fromStdString(difference_amount_text(plan_figure::final_value, d))));
}

TEST_F(compare_edit, close_takes_the_edit_before_the_window_goes) {
    open();
    type_without_leaving("entry_growth", 0, QStringLiteral("5"));
    const QPointer<QWidget> closing = window;
    press(Qt::Key_W, Qt::ControlModifier);
    // Deleted once the event loop gets to it; until then it shows what it last held.
    ASSERT_FALSE(closing.isNull());
    EXPECT_FALSE(window->isVisible());
    expect_columns({five}, std::nullopt, "Close");
}

} // namespace
} // namespace corvantis
