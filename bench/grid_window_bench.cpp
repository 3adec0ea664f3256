// The Sensitivity window: a grid asked for until every cell is computed and painted, and the longest step the
// event thread takes meanwhile, on the offscreen platform.
#include "sample_inputs.h"
#include "whatif/grid_runner.h"
#include "whatif/grid_table.h"
#include "whatif/grid_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <memory>

#include <time.h>

namespace corvantis::bench {

namespace {

struct grid_shape {
    form_field rows;
    const char* rows_from;
    const char* rows_to;
    const char* rows_step;
    const char* columns_from;
    const char* columns_to;
};

grid_runner* runner_of(QWidget* window) {
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* runner = dynamic_cast<grid_runner*>(child))
            return runner;
    return nullptr;
}

void set_box(QWidget* window, const char* name, const char* text) {
    auto* box = window->findChild<QLineEdit*>(name);
    box->setText(QString::fromUtf8(text));
    emit box->editingFinished();
}

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct longest_steps {
    double wall_ms = 0.0;
    double cpu_ms = 0.0; // what the step itself took of the processor, whatever else the machine ran
};

// Passes of the event loop until the grid is whole and painted; returns the longest pass. Between passes
// the event thread only waits for the workers.
longest_steps finish(grid_table* table) {
    longest_steps longest;
    const auto pass = [&longest] {
        QElapsedTimer step;
        step.start();
        const double cpu = thread_cpu_ms();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest.cpu_ms = std::max(longest.cpu_ms, thread_cpu_ms() - cpu);
        longest.wall_ms = std::max(longest.wall_ms, static_cast<double>(step.nsecsElapsed()) * 1e-6);
    };
    while (!table->cells()->complete()) {
        pass();
        if (!table->cells()->complete())
            QThread::usleep(100);
    }
    // The last results' repaint, and whatever it posts.
    for (int settle = 0; settle < 3; ++settle)
        pass();
    return longest;
}

// Each iteration asks for the grid anew by switching the figure, as a user would, and stops the clock when
// every cell has arrived and been painted.
void grid_computed_and_painted(benchmark::State& state, projection_inputs plan, grid_shape shape) {
    QWidget root;
    QWidget* window = open_sensitivity_grid(&root, plan, {});
    auto* rows = window->findChild<QComboBox*>("rows_field");
    rows->setCurrentIndex(static_cast<int>(shape.rows));
    emit rows->activated(rows->currentIndex());
    set_box(window, "rows_from", shape.rows_from);
    set_box(window, "rows_to", shape.rows_to);
    set_box(window, "rows_step", shape.rows_step);
    set_box(window, "columns_from", shape.columns_from);
    set_box(window, "columns_to", shape.columns_to);
    auto* table = dynamic_cast<grid_table*>(window->findChild<QWidget*>("grid_table"));
    finish(table);
    auto* figure = window->findChild<QComboBox*>("figure_selector");
    int turn = 0;
    longest_steps longest;
    for (auto _ : state) {
        const int index = turn++ % 2 == 0 ? static_cast<int>(plan_figure::final_value)
                                          : static_cast<int>(plan_figure::max_annual_distribution);
        QElapsedTimer clock;
        clock.start();
        figure->setCurrentIndex(index);
        emit figure->activated(index);
        const longest_steps steps = finish(table);
        longest.wall_ms = std::max(longest.wall_ms, steps.wall_ms);
        longest.cpu_ms = std::max(longest.cpu_ms, steps.cpu_ms);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    }
    state.counters["cells"] = static_cast<double>(table->cells()->rowCount() * table->cells()->columnCount());
    state.counters["longest_step_ms"] = longest.wall_ms;
    state.counters["longest_step_cpu_ms"] = longest.cpu_ms;
    // The processor time of the workers of the last grid, which had the machine to share.
    state.counters["worker_ms"] = runner_of(window)->history().back().worker_seconds * 1e3;
    delete window;
}

} // namespace

BENCHMARK_CAPTURE(grid_computed_and_painted, typical_21x21, samples::typical,
                  grid_shape{form_field::growth, "2", "12", "0.5", "50", "70"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(grid_computed_and_painted, typical_101x101, samples::typical,
                  grid_shape{form_field::growth, "2", "12", "0.1", "31", "131"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// 41 x 41 plans of 100,000 years each: the desired amount down, the end age across.
BENCHMARK_CAPTURE(grid_computed_and_painted, largest_41x41, samples::largest,
                  grid_shape{form_field::desired_distribution, "10,000", "14,000", "100", "99,960",
                             "100,000"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace corvantis::bench
