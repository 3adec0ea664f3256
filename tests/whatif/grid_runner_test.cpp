/*
 * Checks that the runner computes a grid's cells in the background, delivers them through
 * cells_ready, and drops a grid once it is replaced or cancelled. Two tests drive a runner
 * directly, with a grid too long to finish against a small one or a cancel; the other two reach it
 * through a window's boxes. Waiting on idle() with qWaitFor keeps the event loop turning
 * meanwhile, and history() then tells how far each grid got.
 */
#include "grid_window_support.h"
#include "sample_inputs.h"

#include <QComboBox>

namespace corvantis {
namespace {

using namespace testing_support;

// 101 x 101 plans of 100,000 years each: seconds of work, so a cancel always lands while it runs.
std::shared_ptr<const sensitivity_grid> long_grid() {
    grid_request request;
    request.base = plan_texts_of(samples::largest);
    // 0 to 1 in steps of 0.01 is 101 values, the most an axis may have, so this grid has 10,201
    // cells.
    request.rows = grid_axis::of(form_field::growth, 0.0, 1.0, 0.01);
    request.columns = grid_axis::of(form_field::end_age, 99'900.0, 100'000.0, 1.0);
    request.figure = plan_figure::final_value;
    return std::make_shared<const sensitivity_grid>(request);
}

std::shared_ptr<const sensitivity_grid> small_grid() {
    grid_request request;
    request.base = plan_texts_of(samples::typical);
    request.rows = grid_axis::of(form_field::growth, 5.0, 9.0, 0.5);
    request.columns = grid_axis::of(form_field::end_age, 57.0, 63.0, 1.0);
    return std::make_shared<const sensitivity_grid>(request);
}

// The connected lambda keeps a pointer to this object, so it must not move and must outlive the
// runner. The tests declare it before the runner, so it is destroyed after it.
struct delivered {
    std::vector<finished_cell> cells;
    void listen(grid_runner& runner) {
        QObject::connect(&runner, &grid_runner::cells_ready, [this](const std::vector<finished_cell>& batch) {
            cells.insert(cells.end(), batch.begin(), batch.end());
        });
    }
};

TEST(grid_runner, results_of_a_replaced_grid_never_arrive_and_the_new_one_arrives_whole) {
    delivered got;
    grid_runner runner(nullptr);
    got.listen(runner);
    const auto replaced = long_grid();
    const auto shown = small_grid();
    runner.start(replaced);
    // No event is processed between the two starts, so the first grid is replaced before any wait.
    runner.start(shown);
    ASSERT_TRUE(QTest::qWaitFor([&runner] { return runner.idle(); }, hang_guard_ms));

    // Counts the deliveries of each cell, so both a lost cell and a repeated one show up.
    std::vector<int> seen(shown->cell_count());
    for (const finished_cell& cell : got.cells) {
        ASSERT_LT(cell.index, shown->cell_count());
        ++seen[cell.index];
        // Indexes run along the rows. With 7 columns, index 31 is row 31 / 7 = 4 and column 31 % 7
        // = 3.
        const std::size_t row = cell.index / shown->column_count(),
                          column = cell.index % shown->column_count();
        EXPECT_EQ(cell.cell, shown->compute_cell(row, column)) << "cell " << cell.index;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size())) << "each cell once";
    const auto history = runner.history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_TRUE(history[0].cancelled);
    EXPECT_LT(history[0].computed, history[0].cells) << "the replaced grid stopped early";
    EXPECT_FALSE(history[1].cancelled);
    EXPECT_EQ(history[1].computed, history[1].cells);
}

TEST(grid_runner, cancel_stops_the_workers_and_hands_on_nothing_more) {
    delivered got;
    grid_runner runner(nullptr);
    got.listen(runner);
    runner.start(long_grid());
    runner.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&runner] { return runner.idle(); }, hang_guard_ms));
    // Holds even if workers had finished some cells before the cancel: those are dropped too.
    EXPECT_TRUE(got.cells.empty());
    ASSERT_EQ(runner.history().size(), 1u);
    EXPECT_LT(runner.history()[0].computed, runner.history()[0].cells);
}

TEST(grid_runner, a_window_closed_mid_grid_stops_its_workers) {
    grid_window_fixture fixture;
    QWidget* window = fixture.open(samples::largest);
    // The 9 default rows in steps of 0.5 span 4 points of growth, so steps of 0.04 give 4 / 0.04 +
    // 1 = 101 rows.
    set_box(window, "rows_step", "0.04");
    set_box(window, "columns_from", "99,900");
    set_box(window, "columns_to", "100,000");
    // Closing frees the window; its runner waits for the cells in hand, so nothing is left computing.
    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fixture.root.findChildren<QWidget*>("sensitivity_window").isEmpty());
}

TEST(grid_runner, a_changed_control_cancels_the_grid_in_flight) {
    grid_window_fixture fixture;
    QWidget* window = fixture.open(samples::largest);
    set_box(window, "rows_step", "0.04");
    set_box(window, "columns_from", "99,900");
    set_box(window, "columns_to", "100,000"); // 101 x 101 plans of 100,000 years
    auto* figure = window->findChild<QComboBox*>("figure_selector");
    figure->setCurrentIndex(static_cast<int>(plan_figure::final_value));
    emit figure->activated(figure->currentIndex());
    set_box(window, "columns_to", "99,900"); // one column: done in moments
    grid_model* cells = finished(window);
    grid_runner* runner = runner_of(window);
    // The table may be complete while workers of the cancelled grid are still stopping, so the
    // history is read only once the runner is idle.
    ASSERT_TRUE(QTest::qWaitFor([runner] { return runner->idle(); }, hang_guard_ms));
    const auto history = runner->history();
    // Each edit above may have started a grid of its own, so the entries are counted from the end:
    // the last is the single column, the one before it the long grid.
    ASSERT_GE(history.size(), 2u);
    EXPECT_TRUE(history[history.size() - 2].cancelled);
    EXPECT_LT(history[history.size() - 2].computed, history[history.size() - 2].cells);
    ASSERT_EQ(cells->columnCount(), 1);
    for (int row = 0; row < cells->rowCount(); ++row)
        EXPECT_EQ(*cells->cell_at(row, 0), cells->grid()->compute_cell(row, 0));
}

} // namespace
} // namespace corvantis
