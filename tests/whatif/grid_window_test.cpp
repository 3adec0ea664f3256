/*
 * Opens whole Sensitivity windows and checks what a user sees and can do: figures, colours,
 * captions, key, cursor, tooltips, screen reader texts, layout and remembered settings. A test
 * opens a plan, may change controls, and calls finished() so that the background cells are in
 * before it reads the model or the pixels. Expected figures come from compute_headline or
 * compute_cell, apart from the window's own results. Where a test changes a control after a wait,
 * it has to wait again, because the change starts a new grid.
 */
#include "engine/format.h"
#include "engine/headline.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"
#include "figures/heat_palette.h"
#include "grid_window_support.h"
#include "sample_inputs.h"
#include "ui/scrolled_content.h"
#include "visible_text.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <string>

namespace corvantis {
namespace {

using namespace testing_support;

class grid_window : public ::testing::Test, protected grid_window_fixture {
  protected:
    // The window, its grid finished, with the keyboard in the grid.
    grid_table* open_and_finish(const projection_inputs& plan) {
        window = open(plan);
        grid_table* table = table_of(window);
        finished(window);
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // Key presses in the tests are meant for the table, so it takes the focus from the
        // controls.
        table->setFocus(Qt::OtherFocusReason);
        return table;
    }

    // Gives -1 for a cell that has not arrived or was refused, so the caller's comparison fails
    // with a value to read instead of a crash. The null check is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    static double figure_at(grid_table* table, int row, int column) {
        const grid_cell* cell = table->cells()->cell_at(row, column);
        EXPECT_NE(cell, nullptr);
        return cell && std::holds_alternative<double>(*cell) ? std::get<double>(*cell) : -1.0;
    }

    // Set by the test or by open_and_finish. The window is a child of the fixture's root, which
    // owns it.
    QWidget* window = nullptr;
};

TEST_F(grid_window, opens_on_growth_by_end_age_around_the_plan_with_its_own_cell_marked) {
    grid_table* table = open_and_finish(samples::typical); // growth 7, end age 60
    EXPECT_EQ(window->windowTitle(), "Sensitivity Grid");
    EXPECT_EQ(window->parentWidget(), &root);
    EXPECT_EQ(window->findChild<QComboBox*>("figure_selector")->currentText(), "Max Annual Dist");
    grid_model* cells = table->cells();
    // Growth 5 to 9 in steps of 0.5 gives 9 rows, and end age 57 to 63 gives 7 columns.
    ASSERT_EQ(cells->rowCount(), 9);
    ASSERT_EQ(cells->columnCount(), 7);
    EXPECT_EQ(cells->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "5");
    EXPECT_EQ(cells->headerData(3, Qt::Vertical, Qt::DisplayRole).toString(), "6.5");
    EXPECT_EQ(cells->headerData(6, Qt::Horizontal, Qt::DisplayRole).toString(), "63");
    // The plan's growth of 7 is (7 - 5) / 0.5 = 4 steps down, and its end age of 60 is 3 steps
    // across.
    EXPECT_EQ(cells->own_row(), 4);
    EXPECT_EQ(cells->own_column(), 3);
    EXPECT_EQ(table->currentIndex(), cells->index(4, 3)) << "the cursor starts on the plan's own cell";
    // The plan's own cell is the plan's own figure, bit for bit, and shows as the results window shows it.
    const double own = compute_headline(samples::typical).max_annual_distribution;
    EXPECT_EQ(figure_at(table, 4, 3), own);
    EXPECT_EQ(cells->index(4, 3).data().toString().toStdString(), format_money(own));
    // Each cell filled in by the workers must equal the same cell computed here, on one thread, to
    // the last bit.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(*cells->cell_at(row, column), cells->grid()->compute_cell(row, column));
}

// From 5.9 in steps of 0.1 the doubles give 6.300000000000001; the rows read as typed, and so is the cell.
TEST_F(grid_window, axis_values_read_as_typed) {
    // Each of the three edits below is taken as it is made, so grids for half-changed ranges may
    // start. The wait after the last one is for the grid of all three.
    window = open(samples::typical);
    set_box(window, "rows_from", "5.9");
    set_box(window, "rows_to", "6.4");
    set_box(window, "rows_step", "0.1");
    grid_model* cells = finished(window);
    ASSERT_EQ(cells->rowCount(), 6);
    const char* rows[] = {"5.9", "6", "6.1", "6.2", "6.3", "6.4"};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(cells->headerData(row, Qt::Vertical, Qt::DisplayRole).toString(), rows[row]);
    projection_inputs typed = samples::typical;
    typed.growth_percent = 6.3;
    // Row 4 is 5.9 + 4 x 0.1, which must be computed from 6.3 as typed. Column 3 is still the
    // plan's own end age, so growth is the only input to change. The comparison is exact, so a
    // growth of 6.300000000000001 could show as a different figure.
    EXPECT_EQ(*cells->cell_at(4, 3), grid_cell{compute_headline(typed).max_annual_distribution});
}

TEST_F(grid_window, no_figure_is_cut_and_each_cell_keeps_its_text_readable_on_its_fill) {
    projection_inputs plan = samples::typical;
    // Has to be set before the window opens, so that the columns are sized for these figures.
    plan.annual_contrib = 90'000'000.0; // figures of many digits
    grid_table* table = open_and_finish(plan);
    grid_model* cells = table->cells();
    const QFontMetrics metrics(table->font());
    for (int row = 0; row < cells->rowCount(); ++row)
        for (int column = 0; column < cells->columnCount(); ++column) {
            const QModelIndex at = cells->index(row, column);
            // Measured in the table's own font against the actual column width, because a figure
            // wider than its column would be cut or shortened when drawn.
            EXPECT_LE(metrics.horizontalAdvance(at.data().toString()), table->columnWidth(column))
                << at.data().toString().toStdString();
            const QColor fill = at.data(Qt::BackgroundRole).value<QColor>();
            const QColor ink = at.data(Qt::ForegroundRole).value<QColor>();
            const auto as_rgb = [](const QColor& c) {
                return rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                           static_cast<std::uint8_t>(c.blue())};
            };
            // Fill and ink are both asked of the model for the same cell, so a change to the
            // palette or to the choice of ink that leaves any figure hard to read fails here.
            EXPECT_GE(contrast_ratio(as_rgb(fill), as_rgb(ink)), 4.5) << row << ", " << column;
        }
    // The smallest and the largest figures take the two ends of the palette.
    EXPECT_EQ(cells->fill_of(cells->low()), heat_colour(0.0));
    // low() and high() are the ends of the colour scale. The percentile test further down ties
    // them to the figures themselves.
    EXPECT_EQ(cells->fill_of(cells->high()), heat_colour(1.0));
}

TEST_F(grid_window, enter_and_a_double_click_open_the_cells_plan_as_calculate_would) {
    grid_table* table = open_and_finish(samples::typical);
    // The cursor starts at row 4, column 3, so one step right is end age 61 with growth still 7.
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, &root) << "a sibling of the windows Calculate opens";
    EXPECT_EQ(opened[0].second->growth_percent, 7.0);
    EXPECT_EQ(opened[0].second->end_age, 61);
    // The plan handed on must give the very figure the cell showed, so the cell and the window it
    // opens cannot disagree.
    EXPECT_EQ(opened[0].second->max_annual_distribution, figure_at(table, 4, 4));

    // visualRect answers in viewport coordinates, which is why the clicks below go to the viewport
    // and not to the table.
    const QRect corner = table->visualRect(table->cells()->index(0, 0));
    // A double-click's first press picks the cell; the second press opens it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, corner.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, corner.center());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].second->growth_percent, 5.0);
    EXPECT_EQ(opened[1].second->end_age, 57);
    EXPECT_EQ(opened[1].second->max_annual_distribution, figure_at(table, 0, 0));
    EXPECT_TRUE(record.messages.empty());
}

TEST_F(grid_window, a_refused_cell_shows_a_dash_tells_why_and_opens_the_input_error_box) {
    window = open(samples::typical); // current age 30
    // End ages now run from 29 to 63. The setting itself is accepted; only the cells whose plan
    // fails validation are refused, one by one.
    set_box(window, "columns_from", "29");
    grid_table* table = table_of(window);
    grid_model* cells = finished(window);
    // Taken after the wait, because an index made for an earlier grid does not survive the model's
    // reset.
    const QModelIndex refused = cells->index(0, 0); // end age 29
    EXPECT_EQ(refused.data().toString(), "\u2014");
    EXPECT_TRUE(refused.data(Qt::ToolTipRole).toString().contains(msg_end_age));
    EXPECT_EQ(refused.data(Qt::AccessibleDescriptionRole).toString(), msg_end_age);
    EXPECT_FALSE(refused.data(Qt::BackgroundRole).isValid()) << "a refused cell takes no colour of the scale";
    // Column 2 is 29 + 2 = 31, past the current age of 30, so a refused cell leaves the others in
    // its row alone.
    EXPECT_TRUE(std::holds_alternative<double>(*cells->cell_at(0, 2))) << "end age 31 is a plan";

    table->setFocus(Qt::OtherFocusReason);
    table->setCurrentIndex(refused);
    // Key_Enter is the keypad's key and Key_Return the main one. The test above presses Return, so
    // between them both are covered.
    QTest::keyClick(table, Qt::Key_Enter);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(record.messages.size(), 1u);
    // The box carries the same message as the tooltip, and no results window opens behind it.
    EXPECT_EQ(record.messages[0], (shown_message{message_kind::error, input_error_title, msg_end_age}));
}

TEST_F(grid_window, arrow_keys_move_the_cursor_home_and_end_reach_the_row_ends_and_a_tooltip_follows) {
    grid_table* table = open_and_finish(samples::typical);
    grid_model* cells = table->cells();
    // Each move starts where the one before it ended, beginning at row 4, column 3, so the order
    // matters. Home and End change only the column.
    const std::pair<Qt::Key, std::pair<int, int>> moves[] = {
        {Qt::Key_Home, {4, 0}}, {Qt::Key_End, {4, 6}},  {Qt::Key_Up, {3, 6}},
        {Qt::Key_Left, {3, 5}}, {Qt::Key_Down, {4, 5}},
    };
    for (const auto& [key, where] : moves) {
        QTest::keyClick(table, key);
        EXPECT_EQ(table->currentIndex(), cells->index(where.first, where.second)) << QTest::toString(key);
        // The mouse does not move here: the tooltip must come from the keyboard cursor alone, and
        // always for the cell just reached.
        EXPECT_EQ(QToolTip::text(), table->currentIndex().data(Qt::ToolTipRole).toString());
    }
    // The last move ends at row 4, column 5: growth 7 and end age 57 + 5 = 62.
    EXPECT_EQ(QToolTip::text().toStdString(),
              "Assumed Growth 7 %, End Age 62\nMax Annual Dist " + format_money(figure_at(table, 4, 5)));
}

TEST_F(grid_window, tells_a_screen_reader_each_cells_values_and_figure) {
    grid_table* table = open_and_finish(samples::typical);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->tableInterface(), nullptr);
    // Row 3 is growth 5 + 3 x 0.5 = 6.5, and column 1 is end age 58. Neither is the plan's own
    // value, so a name built from the plan instead of the axes would fail.
    QAccessibleInterface* cell = grid->tableInterface()->cellAt(3, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
              "Assumed Growth 6.5 %, End Age 58: Max Annual Dist " + format_money(figure_at(table, 3, 1)));
}

TEST_F(grid_window, todays_dollars_deflate_every_cell_by_the_shared_rule) {
    window = open(samples::typical);
    // Ticking the box starts a new grid, so the wait below must come after it.
    window->findChild<QCheckBox*>("todays_dollars_check")->setChecked(true);
    grid_model* cells = finished(window);
    // 2.5 is the rate the inflation box holds when nothing was typed. The expected figure deflates
    // the plan's whole headline first and then picks the figure, as the shared rule does.
    const double deflated =
        in_todays_dollars(compute_headline(samples::typical), 2.5).max_annual_distribution;
    EXPECT_EQ(std::get<double>(*cells->cell_at(4, 3)), deflated);
    EXPECT_TRUE(
        window->findChild<QLabel*>("grid_caption")->text().contains("in today's dollars at 2.5 % inflation"));
}

// Assumed Growth on an axis says when it applies: a plan that derisks grows otherwise while it draws.
TEST_F(grid_window, assumed_growth_on_an_axis_says_while_saving) {
    window = open(samples::typical);
    const QString growth = "Assumed Growth (%) while saving";
    EXPECT_EQ(window->findChild<QComboBox*>("rows_field")->currentText(), growth);
    // Read by position, which works because the list holds the fields in the order of the enum.
    EXPECT_EQ(window->findChild<QComboBox*>("columns_field")->itemText(static_cast<int>(form_field::growth)),
              growth);
    EXPECT_EQ(window->findChild<QLabel*>("grid_caption")->text(),
              "Max Annual Dist: rows " + growth + ", columns End Age");
}

// A second window of the run opens as the last one was left; another run starts from the defaults.
TEST_F(grid_window, opens_with_the_settings_last_used_in_the_run) {
    window = open(samples::typical);
    set_box(window, "rows_to", "12");
    set_box(window, "inflation_entry", "3");
    window->findChild<QCheckBox*>("todays_dollars_check")->setChecked(true);
    // Read before the window closes, since the boxes are deleted with it.
    const control_texts left = testing_support::controls_of(window);
    window->close();
    // The first window is really gone before the next one opens, so the settings must be kept
    // somewhere that outlives it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QWidget* next = open(samples::typical);
    // Compares all the controls at once, so a setting that is added to control_texts but not
    // remembered is caught when it differs from its default.
    EXPECT_EQ(testing_support::controls_of(next), left);
    EXPECT_EQ(next->findChild<QLineEdit*>("rows_to")->text(), "12");
    // The request is known as soon as the grid starts, so no wait for the cells is needed.
    EXPECT_EQ(table_of(next)->cells()->grid()->request().inflation_percent, 3.0);

    // A different parent widget makes a different run. The services are the same as before, so it
    // is the parent that the remembered settings go by.
    QWidget other_run;
    QWidget* fresh = open_sensitivity_grid(&other_run, samples::typical, services());
    EXPECT_EQ(fresh->findChild<QLineEdit*>("rows_to")->text(), "9");
    EXPECT_FALSE(fresh->findChild<QCheckBox*>("todays_dollars_check")->isChecked());
}

// Years are years in any money, and a refused setting leaves no ends of an old grid in the key.
TEST_F(grid_window, a_years_figure_is_not_titled_in_todays_dollars_and_no_grid_has_no_key) {
    window = open(samples::typical);
    // Stays ticked to the end of the test, so the caption has to leave the words out because of
    // the figure shown and not because of the setting.
    window->findChild<QCheckBox*>("todays_dollars_check")->setChecked(true);
    auto* figure = window->findChild<QComboBox*>("figure_selector");
    figure->setCurrentIndex(static_cast<int>(plan_figure::desired_years_lasted));
    emit figure->activated(figure->currentIndex());
    finished(window);
    auto* caption = window->findChild<QLabel*>("grid_caption");
    EXPECT_EQ(caption->text(),
              "Desired Distribution Lasts: rows Assumed Growth (%) while saving, columns End Age");
    EXPECT_NE(window->findChild<QLabel*>("legend_low")->text(), "");
    auto* bar = window->findChild<QWidget*>("legend_bar");
    auto* lasts = window->findChild<QWidget*>("legend_lasts");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(lasts->isVisible());

    // A text that is not a number is refused at once, so the checks that follow need no wait.
    // Caption, both ends and both parts of the key must change together.
    set_box(window, "rows_to", "y");
    EXPECT_EQ(caption->text(), "No grid: change the controls above.");
    EXPECT_EQ(window->findChild<QLabel*>("legend_low")->text(), "");
    EXPECT_EQ(window->findChild<QLabel*>("legend_high")->text(), "");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(lasts->isVisible());
    // Putting the box right brings the key back without touching any other control, once the new
    // grid is in.
    set_box(window, "rows_to", "9");
    finished(window);
    EXPECT_TRUE(bar->isVisible());
}

// Every widget of the content lies inside the view, which does not scroll: the screen has room for it all.
void expect_all_in_view(QWidget* window, const std::string& state) {
    // Lets pending layout and resize events run, or the positions read below would be the old
    // ones.
    QApplication::processEvents();
    QScrollArea* scroller = content_scroller(window);
    ASSERT_NE(scroller, nullptr);
    QWidget* viewport = scroller->viewport();
    for (QWidget* widget : scroller->widget()->findChildren<QWidget*>()) {
        QWidget* table = table_of(window);
        // Hidden widgets take no room. The parts inside the table are left out because the table
        // scrolls its own cells, but the table itself is still checked.
        if (!widget->isVisibleTo(window) || (widget != table && table->isAncestorOf(widget)))
            continue;
        // The position is mapped into the viewport, so a widget scrolled or pushed outside shows
        // as a rectangle not contained in the viewport's.
        const QRect at(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(viewport->rect().contains(at))
            << state << ": " << widget->metaObject()->className() << " " << widget->objectName().toStdString()
            << " at " << at.x() << ", " << at.y() << " " << at.width() << "x" << at.height() << " outside "
            << viewport->width() << "x" << viewport->height();
    }
    // A maximum of 0 means that the scroll bar has nowhere to go, so the content fits in that
    // direction.
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0) << state;
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0) << state;
    const QStringList texts = visible_text_faults(window);
    EXPECT_TRUE(texts.isEmpty()) << state << ": " << texts.join("; ").toStdString();
}

// Today's dollars give the longest caption, and a refused setting a line more: the caption wraps rather than
// widen the window, and the window grows down within the screen rather than scroll, however small its user
// made it.
TEST_F(grid_window, every_control_stays_in_view_in_todays_dollars_and_after_a_refused_setting) {
    open_and_finish(samples::typical);
    window->resize(unscrolled_size(window, content_size::least));
    QApplication::processEvents();
    // The size is read back after the events have run, because the window may not end up at
    // exactly the size it was asked for. The growth below is measured from this.
    const QSize least = window->size();
    QTest::mouseClick(window->findChild<QCheckBox*>("todays_dollars_check"), Qt::LeftButton);
    finished(window);
    expect_all_in_view(window, "in today's dollars");
    EXPECT_EQ(window->width(), least.width()) << "the caption widened the window";
    EXPECT_GT(window->height(), least.height()) << "the window did not grow for the caption's lines";

    auto* to = window->findChild<QLineEdit*>("rows_to");
    to->setFocus(Qt::MouseFocusReason);
    // Selecting first makes the typed letter replace the number, leaving a text that cannot be
    // read.
    to->selectAll();
    QTest::keyClicks(to, "y");
    // Tab leaves the box, which is what makes the window take the edit. The focus must still move
    // on to the next box: the refusal may not pull it back or send it elsewhere.
    QTest::keyClick(to, Qt::Key_Tab);
    EXPECT_TRUE(window->findChild<QLabel*>("grid_refusal")->isVisibleTo(window));
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QLineEdit*>("rows_step"));
    expect_all_in_view(window, "after a refused setting");
}

// Whatever figure is shown, a cell whose desired withdrawal lasts is outlined in its text colour and says so.
TEST_F(grid_window, outlines_and_names_the_cells_whose_desired_withdrawal_lasts_whatever_the_figure) {
    grid_table* table = open_and_finish(samples::typical);
    EXPECT_EQ(window->findChild<QLabel*>("legend_lasts")->text(),
              QString::fromStdString(lasts_key(lasts_shown::outline_and_mark)));
    auto* figure = window->findChild<QComboBox*>("figure_selector");
    // Two figures, since the outline depends on the desired withdrawal and not on what the cell
    // displays.
    for (const plan_figure shown : {plan_figure::max_annual_distribution, plan_figure::total_invested}) {
        SCOPED_TRACE(facts_of(shown).key);
        figure->setCurrentIndex(static_cast<int>(shown));
        emit figure->activated(figure->currentIndex());
        grid_model* cells = finished(window);
        // The viewport is grabbed, not the whole table, so that the rectangles from visualRect fit
        // the picture without an offset for the headers.
        const QImage shot = table->viewport()->grab().toImage();
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(table);
        ASSERT_NE(grid, nullptr);
        int marked = 0;
        int unmarked = 0;
        for (int row = 0; row < cells->rowCount(); ++row)
            for (int column = 0; column < cells->columnCount(); ++column) {
                SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
                projection_inputs plan = samples::typical;
                // Rebuilds the cell's plan from the axis ranges without asking the model: row 4
                // gives 5 + 0.5 x 4 = 7, and column 3 gives 57 + 3 = 60, the plan's own values.
                plan.growth_percent = 5.0 + 0.5 * row;
                plan.end_age = 57 + column;
                const bool lasts = desired_lasts_whole_period(compute_headline(plan));
                (lasts ? marked : unmarked) += 1;
                const QString name = grid->tableInterface()->cellAt(row, column)->text(QAccessible::Name);
                // The mark must be there exactly when the withdrawal lasts, so a mark too many
                // fails as surely as one missing.
                EXPECT_EQ(name.endsWith(QString::fromUtf8(" \u2713")), lasts) << name.toStdString();
                const QModelIndex at = cells->index(row, column);
                const QRect box = table->visualRect(at);
                // Frames of their own cover the plan's cell and the cursor's; cells out of view are not
                // drawn.
                if (at == table->currentIndex() || !shot.rect().contains(box))
                    continue;
                // Where the withdrawal does not last, the same pixels must show the plain fill, so
                // a stray outline fails as well.
                const QColor expected =
                    (lasts ? at.data(Qt::ForegroundRole) : at.data(Qt::BackgroundRole)).value<QColor>();
                for (const QRect& line : lasts_outline(box)) {
                    EXPECT_EQ(shot.pixelColor(line.left(), line.center().y()), expected);
                    // A QRect drawn with a one pixel pen has its lower edge at top + height, one
                    // below bottom(). With top 10 and height 20, bottom() is 29 and the line is
                    // drawn at 30.
                    EXPECT_EQ(shot.pixelColor(line.center().x(), line.top() + line.height()), expected);
                }
            }
        // Without at least one cell of each sort, the loop could pass while checking only half of
        // the rule.
        EXPECT_GT(marked, 0);
        EXPECT_GT(unmarked, 0);
        // With no assistive client listening, Qt keeps the old grid's cells; a client is told of the reset.
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(grid));
    }
}

// The colours run from the 5th to the 95th percentile of the figures, clipped beyond, and the key says so.
TEST_F(grid_window, colours_span_the_5th_to_95th_percentile_and_the_key_shows_those_ends) {
    grid_table* table = open_and_finish(samples::typical);
    grid_model* cells = table->cells();
    std::vector<double> figures;
    for (int row = 0; row < cells->rowCount(); ++row)
        for (int column = 0; column < cells->columnCount(); ++column)
            figures.push_back(figure_at(table, row, column));
    // Once sorted, the figure of rank r is at index r - 1, so rank 4 is figures[3] and rank 60 is
    // figures[59].
    std::sort(figures.begin(), figures.end());
    ASSERT_EQ(figures.size(), 63u);
    // Ranks ceil(3.15) and ceil(59.85), counting from 1.
    EXPECT_EQ(cells->low(), figures[3]);
    EXPECT_EQ(cells->high(), figures[59]);
    // The smallest figure lies below low() and the largest above high(). Both take the end colours
    // instead of running off the palette.
    EXPECT_EQ(cells->fill_of(figures.front()), heat_colour(0.0));
    EXPECT_EQ(cells->fill_of(figures.back()), heat_colour(1.0));
    // The next figure above low() must already leave the end colour, which shows that the clipping
    // stops there.
    EXPECT_NE(cells->fill_of(figures[4]), heat_colour(0.0));
    const auto money = [](double value) {
        return QString::fromStdString(grid_figure_text(plan_figure::max_annual_distribution, value));
    };
    EXPECT_EQ(window->findChild<QLabel*>("legend_low")->text(), money(figures[3]));
    // The key names the ends of the scale and not the extremes, so a reader can tell that figures
    // beyond them share one colour.
    EXPECT_EQ(window->findChild<QLabel*>("legend_high")->text(), money(figures[59]));
}

} // namespace
} // namespace corvantis
