/*
 * Drives the Market Risk window through its named child widgets and checks what it shows, exports
 * and prints. Opening a window through the fixture also waits for its first run; a test then edits
 * controls with set_box or choose and waits again before reading a new result. Most expected texts
 * are built by the program's own formatting functions from the result the fan chart holds, so the
 * tests check that the window passes them on unchanged. File dialogs are answered by the fixture's
 * recorder, and SetUp clears the remembered controls so that one test's settings do not reach the
 * next.
 */
#include "engine/format.h"
#include "figures/market_risk_text.h"
#include "figures/risk_chart.h"
#include "file_faults.h"
#include "files/risk_csv.h"
#include "pdf_reading.h"
#include "risk/start_year_table.h"
#include "risk_window_support.h"
#include "ui/theme.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace corvantis {
namespace {

using namespace testing_support;

using risk_window = risk_window_fixture;

QLabel* label(QWidget* window, const char* name) {
    return window->findChild<QLabel*>(name);
}

// Qt emits activated only when a user picks an item, so setCurrentIndex alone would not look like
// a choice and the signal is sent by hand. A missing box ends this helper, not the calling test,
// though the test is still marked as failed.
void choose(QWidget* window, const char* name, int index) {
    auto* box = window->findChild<QComboBox*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Call this once a run has landed, since the chart and its result are dereferenced unchecked. The
// reference belongs to the result the chart holds at that moment, so ask again after a change that
// starts another run.
const risk_result& shown_result(QWidget* window) {
    return *canvas_of(window, "risk_fan_chart")->result();
}

TEST_F(risk_window, opens_on_every_historical_start_year_with_the_headline_read_as_one_text) {
    QWidget* window = open();
    EXPECT_EQ(window->windowTitle(), "Market Risk");
    EXPECT_EQ(window->findChild<QComboBox*>("risk_method")->currentText(), "Historical sequences");
    // isHidden tells whether the row itself was hidden, whatever its parents do, whereas
    // isVisible, used further down, also needs every ancestor to be shown.
    EXPECT_FALSE(window->findChild<QWidget*>("risk_market_row")->isHidden());
    EXPECT_TRUE(window->findChild<QWidget*>("risk_lognormal_row")->isHidden());
    EXPECT_TRUE(window->findChild<QWidget*>("risk_random_row")->isHidden());
    const risk_result& result = shown_result(window);
    EXPECT_EQ(result.settings.method, risk_method::history);
    EXPECT_EQ(result.settings.stocks_drawing_percent, default_stocks_drawing_percent);
    const QString heard = window->findChild<QWidget*>("risk_headline")->accessibleName();
    // The headline's accessible name must hold these lines together, so that a screen reader
    // speaks them as one text. They are rebuilt here from the shown result and a freshly computed
    // projection of the same plan.
    for (const std::string& line : {risk_success_line(result), risk_safe_withdrawal_line(result),
                                    plan_rates_line(*shared_plan()), risk_market_line(result)})
        EXPECT_TRUE(heard.contains(QString::fromStdString(line))) << line;
    EXPECT_TRUE(heard.contains(verdict_word(verdict_of(result.success_rate))));
    EXPECT_TRUE(window->findChild<QWidget*>("risk_start_years")->isVisible());
}

TEST_F(risk_window, refuses_in_place_with_the_message_and_shows_no_figures_until_set_right) {
    const struct {
        const char* box;
        const char* text;
        const char* message;
    } rows[] = {
        {"risk_fee", "1,5", "Yearly fees (%): \"1,5\" is not a number."},
        {"risk_confidence", "95.5", "Confidence (%): \"95.5\" is not a whole number."},
        {"risk_from", "1970", "This plan needs 55 years of history; 1970–2022 holds 53."},
    };
    QWidget* window = open();
    QLabel* refusal = label(window, "risk_refusal");
    // The last row counts both end years: 2022 - 1970 + 1 = 53, short of the 55 the plan needs,
    // which are 25 years of saving from 40 to 65 and 30 of drawing.
    for (const auto& row : rows) {
        auto* box = window->findChild<QLineEdit*>(row.box);
        // The valid text is kept and put back at the end of the pass, so the next row starts from
        // a window that shows results again.
        const QString kept = box->text();
        set_box(window, row.box, row.text);
        // There is no wait before these checks: the refusal must be in place as soon as
        // editingFinished has been handled. Putting the text right needs a wait, because the
        // figures come back with a run.
        EXPECT_FALSE(refusal->isHidden()) << row.box;
        EXPECT_EQ(refusal->text().toStdString(), row.message);
        EXPECT_TRUE(window->findChild<QWidget*>("risk_results")->isHidden()) << row.box;
        EXPECT_FALSE(window->findChild<QAction*>("export_risk_action")->isEnabled()) << row.box;
        set_box(window, row.box, kept);
        wait_for_run(window);
        EXPECT_TRUE(refusal->isHidden()) << row.box;
        EXPECT_FALSE(window->findChild<QWidget*>("risk_results")->isHidden()) << row.box;
        EXPECT_TRUE(window->findChild<QAction*>("export_risk_action")->isEnabled()) << row.box;
    }
}

TEST_F(risk_window, keys_on_a_chart_after_a_refusal_leave_the_panels_alone) {
    QWidget* window = open();
    risk_canvas* fan = canvas_of(window, "risk_fan_chart");
    const QString panel = label(window, "risk_percentile_panel")->text();
    set_box(window, "risk_fee", "1,5");
    ASSERT_TRUE(window->findChild<QWidget*>("risk_results")->isHidden());
    // The keys go straight to the chart although its results are hidden. Home and End lead to
    // different ages, so at least one of them would move the cursor, and change the panel, if the
    // chart still answered.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_Home})
        QTest::keyClick(fan, key);
    EXPECT_EQ(label(window, "risk_percentile_panel")->text(), panel);
}

TEST_F(risk_window, a_plan_without_a_desired_distribution_is_refused_with_the_rules_message) {
    projection_inputs plan = risk_plan;
    plan.desired_annual_distribution_input = 0.0;
    // open() also waits for the runner to be idle, so a plan that is refused must not leave a run
    // pending.
    QWidget* window = open(shared_plan(plan));
    EXPECT_EQ(label(window, "risk_refusal")->text(),
              "Market risk needs a Desired Annual Distribution above 0.");
    EXPECT_TRUE(window->findChild<QWidget*>("risk_results")->isHidden());
}

TEST_F(risk_window, the_history_range_refusal_names_both_counts) {
    QWidget* window = open();
    choose(window, "risk_market", 1); // Damodaran's table, from 1928
    // Both end years count here too: 1960 - 1928 + 1 = 33. The message names the range of the
    // chosen table, so the market has to be picked before the year is set.
    set_box(window, "risk_to", "1960");
    EXPECT_EQ(label(window, "risk_refusal")->text(),
              "This plan needs 55 years of history; 1928–1960 holds 33.");
}

TEST_F(risk_window, each_method_shows_the_boxes_it_uses_and_a_change_recomputes) {
    QWidget* window = open();
    risk_runner* runner = runner_of(window);
    // The runner may already have started runs while the window opened, so the later check counts
    // from here.
    const std::size_t runs = runner->started();
    // The enum value serves as the index in the combo box, so the order of the items must follow
    // the order of risk_method.
    choose(window, "risk_method", static_cast<int>(risk_method::lognormal));
    EXPECT_TRUE(window->findChild<QWidget*>("risk_market_row")->isHidden());
    EXPECT_FALSE(window->findChild<QWidget*>("risk_lognormal_row")->isHidden());
    EXPECT_FALSE(window->findChild<QWidget*>("risk_random_row")->isHidden());
    EXPECT_TRUE(window->findChild<QWidget*>("risk_stocks_row")->isHidden());
    set_box(window, "risk_paths", "500");
    wait_for_run(window);
    // The method change and the new path count each start a run. The first may be replaced before
    // it lands, but started() counts it all the same, hence two more.
    EXPECT_EQ(runner->started(), runs + 2);
    EXPECT_EQ(shown_result(window).settings.method, risk_method::lognormal);
    EXPECT_EQ(shown_result(window).paths, 500);
    EXPECT_FALSE(window->findChild<QWidget*>("risk_start_years")->isVisible());

    auto* seed = window->findChild<QLineEdit*>("risk_seed");
    const QString before = seed->text();
    QTest::mouseClick(window->findChild<QPushButton*>("risk_new_seed"), Qt::LeftButton);
    EXPECT_NE(seed->text(), before);
    wait_for_run(window);
    // Compared as text, because a seed can take any unsigned 64-bit value and a signed conversion
    // could not hold the larger ones.
    EXPECT_EQ(std::to_string(shown_result(window).settings.seed), seed->text().toStdString());
}

TEST_F(risk_window, todays_dollars_redraws_the_same_run_in_deflated_money) {
    QWidget* window = open();
    const std::size_t runs = runner_of(window)->started();
    // This reference stays good after the box is ticked, because switching the money must not
    // start a new run.
    const risk_result& result = shown_result(window);
    window->findChild<QCheckBox*>("risk_todays_dollars")->setChecked(true);
    EXPECT_EQ(runner_of(window)->started(), runs) << "the run holds both moneys";
    const fan_chart& fan = canvas_of(window, "risk_fan_chart")->fan();
    EXPECT_EQ(fan.money_title.text, "Balance (today's $)");
    const fan_series deflated = fan_series_of(result, *shared_plan(), true);
    EXPECT_EQ(fan.median.size(), deflated.ages.size());
    EXPECT_TRUE(label(window, "risk_percentile_panel")->text().endsWith("in today's dollars"));
}

TEST_F(risk_window, the_age_cursor_moves_by_keys_and_click_and_both_panels_follow) {
    QWidget* window = open_active();
    risk_canvas* fan = canvas_of(window, "risk_fan_chart");
    risk_canvas* failures = canvas_of(window, "risk_failure_chart");
    const risk_result& result = shown_result(window);
    const std::int64_t first = result.ages.front(), last = result.ages.back();
    fan->setFocus(Qt::TabFocusReason);
    // Traced in order: Home goes to the first age, Right one further, End to the last, Left one
    // back, and Right to the last again. The second Right at the end must leave the cursor where
    // it is instead of running past the data.
    const std::pair<Qt::Key, std::int64_t> keys[] = {{Qt::Key_Home, first}, {Qt::Key_Right, first + 1},
                                                     {Qt::Key_End, last},   {Qt::Key_Left, last - 1},
                                                     {Qt::Key_Right, last}, {Qt::Key_Right, last}};
    for (const auto& [key, age] : keys) {
        QTest::keyClick(fan, key);
        EXPECT_EQ(fan->cursor(), age);
        // The key went to the fan chart alone, so this shows that the failure chart follows it.
        // The click below goes the other way, from the failure chart to the fan.
        EXPECT_EQ(failures->cursor(), age);
        const QString panel = label(window, "risk_percentile_panel")->text();
        EXPECT_EQ(panel.toStdString(),
                  percentiles_at_text(fan_series_of(result, *shared_plan(), false), age));
        EXPECT_EQ(fan->accessibleName(), "Balance by age: " + panel) << "a screen reader hears the panel";
        EXPECT_EQ(label(window, "risk_failure_panel")->text().toStdString(), failures_at_text(result, age));
    }
    // Turns age 70 into a pixel with the chart's own ranges, so the test does not depend on the
    // window's size. Rounding can put the click slightly beside that age, and the cursor must
    // still come out as exactly 70.
    const double x = risk_age_x(failures->ranges(), 70.0);
    QTest::mouseClick(failures, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(x)), 60));
    EXPECT_EQ(fan->cursor(), 70);
    EXPECT_EQ(failures->accessibleName(), "When it runs out: " + label(window, "risk_failure_panel")->text());
}

TEST_F(risk_window, the_start_years_run_from_the_worst_the_five_worst_marked_and_read_with_their_column) {
    QWidget* window = open_active();
    auto* table = dynamic_cast<start_year_table*>(window->findChild<QWidget*>("risk_start_years"));
    ASSERT_NE(table, nullptr);
    const risk_result& result = shown_result(window);
    const std::vector<risk_cycle> worst = cycles_from_worst(result);
    start_year_model* rows = table->rows();
    ASSERT_EQ(rows->rowCount(), static_cast<int>(result.cycles.size()));
    for (int row = 0; row < 7; ++row) {
        EXPECT_EQ(rows->index(row, 1).data().toString().toStdString(), format_whole(worst[row].start_year));
        // Rows before marked_worst must carry a text in column 0 and the worse_fg colour in column
        // 3; the rows after them need an empty first cell and white.
        const bool marked = row < marked_worst;
        EXPECT_EQ(rows->index(row, 0).data().toString().isEmpty(), !marked) << row;
        EXPECT_EQ(rows->index(row, 3).data(Qt::ForegroundRole).value<QColor>(),
                  QColor(marked ? theme::worse_fg : theme::white))
            << row;
    }
    EXPECT_EQ(rows->index(0, 0).data().toString(), "1st worst");
    // A screen reader moving from cell to cell would otherwise hear a bare amount, so the
    // accessible text puts the column's name in front of it.
    EXPECT_EQ(rows->index(0, 3).data(Qt::AccessibleTextRole).toString().toStdString(),
              "Final balance: " + format_money(worst[0].final_balance));
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentIndex(rows->index(0, 0));
    // Down and then Right must lead from cell (0, 0) to (1, 1), which shows that the keyboard
    // moves by single cells and not by whole rows.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Right);
    EXPECT_EQ(table->currentIndex(), rows->index(1, 1));
}

TEST_F(risk_window, shortcuts_work_with_the_keyboard_in_a_text_box_and_export_writes_both_tables) {
    QWidget* window = open_active();
    QTemporaryDir dir;
    // The path the recorder gives in place of a user's choice. The window derives the second file
    // from it by adding "-start-years" before the extension.
    record.chosen_paths = {dir.filePath("plan risk.csv")};
    auto* fee = window->findChild<QLineEdit*>("risk_fee");
    fee->setFocus(Qt::TabFocusReason);
    // The key is sent to the text box that has the focus, so the box must not swallow the
    // shortcut. The window has to be active, as Qt runs a window's shortcuts only then.
    QTest::keyClick(fee, Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Export as CSV");
    // Waits for the start years file and then reads both, so the percentiles file must be complete
    // by the time the other one appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("plan risk-start-years.csv")); },
                                risk_hang_guard_ms));
    const risk_result& result = shown_result(window);
    EXPECT_EQ(contents_of(dir.filePath("plan risk.csv")).toStdString(), risk_percentiles_csv(result));
    EXPECT_EQ(contents_of(dir.filePath("plan risk-start-years.csv")).toStdString(),
              risk_start_years_csv(result));

    QTest::keyClick(fee, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(risk_window, the_report_page_carries_settings_data_headline_charts_and_the_ten_worst_years) {
    QWidget* window = open_active();
    QTemporaryDir dir;
    const QString path = dir.filePath("risk.pdf");
    record.chosen_paths = {path};
    QTest::keyClick(window->findChild<QLineEdit*>("risk_fee"), Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }, risk_hang_guard_ms));
    // The page text and the words looked for both pass through collapsed, so they are compared in
    // the same form, however the page was laid out.
    const QString text = collapsed(read_pdf(path).pages.join(' '));
    const risk_result& result = shown_result(window);
    std::vector<std::string> expected{risk_success_line(result),
                                      risk_safe_withdrawal_line(result),
                                      "Market Risk Settings",
                                      "Historical sequences",
                                      "Market Data",
                                      "Balance by Age",
                                      "When It Runs Out",
                                      "The Ten Worst Start Years"};
    const std::vector<risk_cycle> worst = cycles_from_worst(result);
    // Index 9 is the tenth cycle counted from the worst, so finding its line shows that the table
    // reaches its last row.
    expected.push_back(risk_cycle_line(worst[9], risk_plan.distribution_years));
    for (const std::string& words : expected)
        EXPECT_TRUE(text.contains(collapsed(QString::fromStdString(words)))) << words;
}

TEST_F(risk_window, print_inside_a_text_box_goes_through_the_same_renderer) {
    QTemporaryDir dir;
    const QString printed = dir.filePath("printed.pdf");
    dialog_services dialogs = record.dialogs();
    // Stands in for the print dialog: it points the printer at a PDF file and returns true, as if
    // the user had accepted, so the printed page can be read back.
    dialogs.print = [&printed](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    };
    // The fixture's open() passes the recorder's own dialogs, so a window with a different print
    // service is opened, waited for and activated by hand.
    QWidget* window = open_market_risk(&root, shared_plan(), dialogs);
    wait_for_run(window);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* confidence = window->findChild<QLineEdit*>("risk_confidence");
    confidence->setFocus(Qt::TabFocusReason);
    QTest::keyClick(confidence, Qt::Key_P, Qt::ControlModifier);
    // Checked without a wait, unlike the exports: printing must be finished when the key click
    // returns.
    ASSERT_TRUE(QFile::exists(printed));
    const QString text = collapsed(read_pdf(printed).pages.join(' '));
    EXPECT_TRUE(text.contains(collapsed(QString::fromStdString(risk_success_line(shown_result(window))))));
    EXPECT_TRUE(text.contains("The Ten Worst Start Years"));
}

TEST_F(risk_window, a_new_window_opens_with_the_settings_last_used_in_the_run) {
    QWidget* first = open();
    choose(first, "risk_method", static_cast<int>(risk_method::bootstrap));
    set_box(first, "risk_fee", "0.5");
    wait_for_run(first);
    first->close();
    // The first window is closed by now, so the method and the fee can come only from the
    // remembered controls, which SetUp clears before a test and not between two windows.
    QWidget* second = open();
    EXPECT_EQ(second->findChild<QComboBox*>("risk_method")->currentText(), "Shuffled history");
    EXPECT_EQ(second->findChild<QLineEdit*>("risk_fee")->text(), "0.5");
    // Shows that the remembered fee reached the run and not just the box. 0.5 is exact in binary,
    // so comparing for equality is sound.
    EXPECT_EQ(shown_result(second).settings.fee_percent, 0.5);
}

} // namespace
} // namespace corvantis
