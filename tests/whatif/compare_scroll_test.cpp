// Compare Plans scrolled inside a window smaller than its table: the plans' names and the rows' labels stay
// in view and in line with the body, and a control taking the keyboard is shown clear of them.
#include "dialog_recorder.h"
#include "engine/form_fields.h"
#include "engine/plan_figures.h"
#include "engine/validation.h"
#include "sample_inputs.h"
#include "ui/scrolled_content.h"
#include "whatif/compare_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace corvantis {
namespace {

constexpr int plans = 6;

// Where a scroll puts the view: across as a share of the bar's range, down in pixels past the table's top
// (negative: the table still starts below the view's top).
struct scroll_case {
    const char* name;
    double across;
    int down;
};

void PrintTo(const scroll_case& where, std::ostream* out) {
    *out << where.name;
}

std::string rect_text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" + std::to_string(r.x()) +
           ", " + std::to_string(r.y()) + ")";
}

class compare_scroll : public ::testing::TestWithParam<scroll_case> {
  protected:
    void SetUp() override {
        window = open_compare_window(&root, QStringLiteral("Plan A"), plan_of_inputs(samples::typical),
                                     record.dialogs());
        for (int i = 1; i < plans; ++i)
            window->findChild<QAction*>("add_variant_action")->trigger();
        // Smaller than the table both ways, as on a small screen.
        window->resize(720, 460);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
        scroller = content_scroller(window);
        ASSERT_NE(scroller, nullptr);
        ASSERT_GT(scroller->horizontalScrollBar()->maximum(), 0);
        ASSERT_GT(scroller->verticalScrollBar()->maximum(), 0);
    }

    QWidget* find(const QString& name) const {
        QWidget* found = window->findChild<QWidget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QWidget* in_column(const char* name, int column) const {
        return find(QStringLiteral("%1_%2").arg(QString::fromUtf8(name)).arg(column));
    }
    QRect in_view(QWidget* widget) const {
        return {widget->mapTo(scroller->viewport(), QPoint(0, 0)), widget->size()};
    }
    QRect in_window(QWidget* widget) const { return {widget->mapTo(window, QPoint(0, 0)), widget->size()}; }
    bool whole_in_view(QWidget* widget) const {
        return scroller->viewport()->rect().contains(in_view(widget));
    }
    // Nothing drawn above the widget hides any of it, and its parents show all of it.
    static bool unobscured(QWidget* widget) { return widget->visibleRegion() == QRegion(widget->rect()); }

    void scroll_to(const scroll_case& where) const {
        QScrollBar* across = scroller->horizontalScrollBar();
        across->setValue(static_cast<int>(where.across * across->maximum()));
        const int table_top = find("plan_table")->mapTo(scroller->widget(), QPoint(0, 0)).y();
        scroller->verticalScrollBar()->setValue(table_top + where.down);
    }

    // Each row's label by its text, with the body widget of the first plan on that row.
    std::map<QString, QWidget*> rows() const {
        std::map<QString, QWidget*> pairs;
        for (const field_facts& facts : form_fields)
            pairs[QString::fromUtf8(facts.label) + ':'] = in_column(facts.object_name, 0);
        pairs[QString::fromStdString(do_not_derisk_label()) + ':'] = in_column("check_derisk", 0);
        for (const figure_facts& facts : plan_figures)
            pairs[QString::fromUtf8(facts.label) + ':'] =
                in_column(("figure_" + std::string(facts.key)).c_str(), 0)->parentWidget();
        return pairs;
    }

    testing_support::dialog_recorder record;
    QWidget root;
    QWidget* window = nullptr;
    QScrollArea* scroller = nullptr;
};

TEST_P(compare_scroll, row_labels_and_plan_names_stay_in_view_and_in_line) {
    scroll_to(GetParam());
    QWidget* corner = find("table_corner");
    const QRect corner_shown = in_view(corner);
    auto* plan_label = corner->findChild<QLabel*>();
    ASSERT_NE(plan_label, nullptr);
    EXPECT_TRUE(corner_shown.contains(in_view(plan_label)));
    EXPECT_TRUE(unobscured(plan_label)) << "the corner is hidden at " << rect_text(corner_shown);

    const std::map<QString, QWidget*> body = rows();
    int labels = 0;
    for (QLabel* label : find("row_labels")->findChildren<QLabel*>()) {
        const auto row = body.find(label->text());
        ASSERT_NE(row, body.end()) << label->text().toStdString();
        ++labels;
        const QRect at = in_view(label);
        EXPECT_GE(at.left(), 0) << label->text().toStdString() << " left the view at " << rect_text(at);
        EXPECT_LE(at.right(), corner_shown.right()) << label->text().toStdString();
        EXPECT_LE(std::abs(in_window(label).center().y() - in_window(row->second).center().y()), 1)
            << label->text().toStdString() << " is out of line with its row";
        if (whole_in_view(label) && at.top() > corner_shown.bottom()) {
            EXPECT_TRUE(unobscured(label))
                << label->text().toStdString() << " is hidden at " << rect_text(at);
        }
    }
    EXPECT_EQ(labels, static_cast<int>(body.size()));

    for (int c = 0; c < plans; ++c) {
        QWidget* name = in_column("plan_name", c);
        const QRect at = in_view(name);
        EXPECT_GE(at.top(), 0) << "plan " << c << " left the view at " << rect_text(at);
        EXPECT_LE(at.bottom(), corner_shown.bottom()) << "plan " << c;
        const QRect column = in_window(in_column("entry_current_age", c));
        EXPECT_EQ(in_window(name).left(), column.left()) << "plan " << c << " is out of line with its column";
        EXPECT_EQ(name->width(), column.width()) << "plan " << c;
        if (whole_in_view(name) && at.left() > corner_shown.right()) {
            EXPECT_TRUE(unobscured(name)) << "plan " << c << " is hidden at " << rect_text(at);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(scrolled, compare_scroll,
                         testing::Values(scroll_case{"home", 0.0, -1000}, scroll_case{"right", 1.0, -1000},
                                         scroll_case{"halfway_right", 0.5, -1000},
                                         scroll_case{"down_into_the_entries", 0.0, 80},
                                         scroll_case{"down_into_the_figures", 0.0, 400},
                                         scroll_case{"right_and_down", 1.0, 250},
                                         scroll_case{"halfway_both", 0.5, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// At rest the edges cover nothing of the body: every widget of the first plan's column shows whole.
TEST_F(compare_scroll, at_rest_the_edges_cover_no_part_of_the_body) {
    scroll_to({"home", 0.0, -1000});
    for (const auto& [text, widget] : rows())
        if (whole_in_view(widget)) {
            EXPECT_TRUE(unobscured(widget))
                << text.toStdString() << " is covered at " << rect_text(in_view(widget));
        }
}

// A name taking the keyboard brings its column into view with it; a body widget taking it comes out from
// under the names and the labels.
TEST_F(compare_scroll, a_control_taking_the_keyboard_shows_whole_clear_of_the_edges) {
    const struct {
        const char* name;
        int column;
        scroll_case from;
    } cases[] = {
        {"plan_name", 0, {"right", 1.0, 250}},
        {"plan_name", plans - 1, {"home", 0.0, 250}},
        {"entry_current_age", 3, {"under the names", 0.5, 60}},
        {"entry_growth", 0, {"under the labels", 1.0, 20}},
        {"check_derisk", 0, {"under both", 1.0, 330}},
    };
    for (const auto& c : cases) {
        scroll_to(c.from);
        QWidget* control = in_column(c.name, c.column);
        control->setFocus(Qt::TabFocusReason);
        const std::string what =
            std::string(c.name) + " " + std::to_string(c.column) + " from " + c.from.name;
        EXPECT_TRUE(whole_in_view(control)) << what << ": " << rect_text(in_view(control));
        EXPECT_TRUE(unobscured(control)) << what << ": " << rect_text(in_view(control));
        EXPECT_EQ(in_window(in_column("plan_name", c.column)).left(),
                  in_window(in_column("entry_current_age", c.column)).left())
            << what;
        window->setFocus();
    }
}

} // namespace
} // namespace corvantis
