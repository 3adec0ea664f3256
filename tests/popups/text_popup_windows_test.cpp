/*
 * Opens the text pop-ups through their show functions under a plain parent widget and reads them
 * back by looking up child widgets by object name. The checks common to the pop-ups run once for
 * each row of a table; the contents of the Summary and the Calculations have tests of their own.
 * Expected texts come from the same projection or equation entries that the window is built from,
 * or are spelled out. A closed window is freed by a posted event, so tests send the deferred
 * deletes before they look at their QPointers.
 */
#include "drawing/text_wrap.h"
#include "engine/projection.h"
#include "figures/equations_data.h"
#include "figures/summary_text.h"
#include "popups/bar_chart_canvas.h"
#include "popups/popups.h"
#include "sample_inputs.h"
#include "ui/theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <utility>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace corvantis {
namespace {

std::shared_ptr<const projection> sample_projection() {
    return samples::shared(samples::saving_from_50);
}

// A label that cannot be found gives a marker holding its name, so a comparison fails with a
// readable message instead of dereferencing null.
QString text_of(QWidget* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QString("<missing %1>").arg(name);
}

struct popup_case {
    const char* name;
    QWidget* (*open)(QWidget*, std::shared_ptr<const projection>);
    const char* title;
    int width;
    int height;
};

const popup_case popup_cases[] = {
    {"summary", show_summary, "Summary", 700, 600},
    {"calculations", show_calculations, "Calculations", 700, 600},
    {"tax_guide", show_tax_guide, "2025 Tax Guide", 800, 600},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// popup_case; without it a failing parameter is printed as raw bytes.
void PrintTo(const popup_case& c, std::ostream* out) {
    *out << c.name;
}

class text_popup : public testing::TestWithParam<popup_case> {};

TEST_P(text_popup, opens_as_a_child_window_of_its_results_window_and_goes_with_it) {
    const popup_case& c = GetParam();
    // On the heap because the test deletes it midway, to see the second pop-up go with it.
    auto* results = new QWidget;
    // A QPointer turns null when its widget is destroyed, which is what lets the test look at both
    // windows after they may be gone.
    QPointer<QWidget> first = c.open(results, sample_projection());
    QPointer<QWidget> second = c.open(results, sample_projection());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parentWidget(), results);
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), c.title);
    // Designed or larger: the Summary's content needs more height than designed.
    EXPECT_EQ(first->width(), c.width);
    EXPECT_GE(first->height(), c.height);
    // The watermark is created last, so it stays on top of every widget.
    EXPECT_EQ(first->children().last()->objectName(), "watermark");

    first->close();
    // No event loop runs here, so the deletion that the close has posted must be delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    delete results;
    // A parent's destructor deletes its children directly, so this needs no further event
    // delivery.
    EXPECT_FALSE(second);
}

TEST_P(text_popup, closes_on_escape_and_ctrl_w) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> closing_keys[] = {{Qt::Key_Escape, Qt::NoModifier},
                                                                      {Qt::Key_W, Qt::ControlModifier}};
    // The first key closes the window, so each key gets a fresh one.
    for (const auto& [key, modifiers] : closing_keys) {
        QWidget results;
        QPointer<QWidget> window = GetParam().open(&results, sample_projection());
        window->activateWindow();
        // The focus widget read below is settled only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // A typed key goes to the widget with the focus, so closing must also work from inside the
        // pop-up; the window itself gets the key when nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), key,
                        modifiers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(window) << QKeySequence(key | modifiers).toString().toStdString();
    }
}

// The name function ends each test's name with its row's name, such as
// closes_on_escape_and_ctrl_w/tax_guide. Row names must therefore be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(windows, text_popup, testing::ValuesIn(popup_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(summary_window, shows_the_chart_text_and_target_ages_of_its_projection) {
    QWidget results;
    const auto shown = sample_projection();
    QWidget* window = show_summary(&results, shown);

    auto* chart = window->findChild<bar_chart_canvas*>("bar_chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->size(), QSize(680, 100));
    // The widest label in the canvas's own font needs more than a tenth of the width.
    const double label = QFontMetricsF(chart->font()).horizontalAdvance(" Value Accumulated");
    // If the label were 110 wide, the margin would be 120, the longest bar 680 - 240 = 440, and
    // the first bar would end at 560.
    EXPECT_DOUBLE_EQ(chart->chart().margin, label + 10.0);
    EXPECT_DOUBLE_EQ(chart->chart().longest, 680.0 - 2.0 * chart->chart().margin);
    EXPECT_DOUBLE_EQ(chart->chart().bars[0].right, 680.0 - chart->chart().margin);

    EXPECT_EQ(text_of(window, "summary_header"), "Quillmere");
    EXPECT_EQ(text_of(window, "summary_subheader"), "Summary");
    // Every line is narrower than the wrap length, so the text shows unbroken.
    EXPECT_EQ(text_of(window, "summary_text_label"), QString::fromStdString(summary_text(*shown)));
    EXPECT_EQ(window->findChild<QLabel*>("summary_text_label")->alignment(), Qt::AlignCenter);

    EXPECT_EQ(text_of(window, "target_age_header"), "Target Age    Gross Gains    Gross Taxation");
    EXPECT_EQ(text_of(window, "target_age_1_age"), "50");
    EXPECT_EQ(text_of(window, "target_age_1_gains"), "N/A");
    EXPECT_EQ(text_of(window, "target_age_1_taxation"), "N/A");
    EXPECT_EQ(text_of(window, "target_age_3_age"), "85");
    EXPECT_TRUE(text_of(window, "target_age_3_gains").startsWith("$"));
    EXPECT_EQ(text_of(window, "summary_footnote"),
              "*Gross Taxation calculated assuming an estate event at age 85 with no distribution before");
}

TEST(calculations_window, lists_the_eight_equations_in_order_wrapped_in_their_columns) {
    QWidget results;
    QWidget* window = show_calculations(&results, sample_projection());
    EXPECT_EQ(text_of(window, "calculations_header"), "Equations and Calculations");
    EXPECT_EQ(text_of(window, "equation_header"), "Equation");
    EXPECT_EQ(text_of(window, "description_header"), "Description");
    EXPECT_TRUE(window->findChild<QLabel*>("equation_header")->font().bold());

    const QFontMetrics metrics(theme::table_font());
    // Measures a cell by its longest line: lines of 120 and 280 pixels give 280.
    const auto widest = [&metrics](const QString& text) {
        int widest_line = 0;
        for (const QString& line : text.split('\n'))
            widest_line = std::max(widest_line, metrics.horizontalAdvance(line));
        return widest_line;
    };
    // Wrapping only turns spaces into line breaks: undone, each cell reads exactly as its entry.
    int row = 1;
    for (const equation_entry& entry : equations_data()) {
        SCOPED_TRACE(row);
        const QString equation = text_of(window, QString("equation_%1").arg(row));
        const QString description = text_of(window, QString("description_%1").arg(row));
        EXPECT_EQ(QString(equation).replace('\n', ' '), QString::fromStdString(entry.equation));
        EXPECT_EQ(QString(description).replace('\n', ' '), QString::fromStdString(entry.description));
        EXPECT_LE(widest(equation), 300);
        EXPECT_LE(widest(description), 350);
        ++row;
    }
    // The loop leaves row one past the last entry, so this proves that the window lists no extra
    // equation.
    EXPECT_EQ(window->findChild<QLabel*>(QString("equation_%1").arg(row)), nullptr);
    // The first equation must break into at least three lines and the third entry must not break
    // at all. Without this pair, a change in the data could leave the wrapping untested.
    EXPECT_GE(text_of(window, "equation_1").count('\n'), 2);
    EXPECT_EQ(text_of(window, "equation_3").count('\n'), 0);
    EXPECT_EQ(text_of(window, "description_3").count('\n'), 0);
    // Masked rather than compared, since the alignment may carry a vertical flag as well.
    EXPECT_TRUE(window->findChild<QLabel*>("equation_1")->alignment() & Qt::AlignLeft);
}

} // namespace
} // namespace corvantis
