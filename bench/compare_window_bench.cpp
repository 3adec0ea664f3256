// The Compare Plans window: opened with two typical plans until painted, and one edit in a column until its
// figures and the graph are painted again, with two typical plans and with six of the largest.
#include "sample_inputs.h"
#include "settle.h"
#include "whatif/compare_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace corvantis::bench {

namespace {

QWidget* open_with(QWidget* root, const projection_inputs& in, int plans) {
    QWidget* window = open_compare_window(root, QStringLiteral("Plan A"), plan_of_inputs(in));
    for (int i = 1; i < plans; ++i)
        window->findChild<QAction*>("add_variant_action")->trigger();
    return window;
}

void compare_open(benchmark::State& state, projection_inputs in) {
    QWidget root;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget* window = open_with(&root, in, 2);
        settle();
        state.SetIterationTime(seconds_since(clock));
        delete window;
        settle();
    }
}

// The growth of the last plan moves between two rates, so that every edit changes its figures and its line.
void compare_edit(benchmark::State& state, projection_inputs in, int plans) {
    QWidget root;
    QWidget* window = open_with(&root, in, plans);
    settle();
    auto* growth = window->findChild<QLineEdit*>(QStringLiteral("entry_growth_%1").arg(plans - 1));
    if (growth == nullptr) {
        state.SkipWithError("entry not found");
        return;
    }
    const QString rates[] = {QStringLiteral("6"), QStringLiteral("0")};
    int turn = 0;
    for (auto _ : state) {
        growth->setText(rates[turn++ % 2]);
        QElapsedTimer clock;
        clock.start();
        emit growth->editingFinished();
        settle();
        state.SetIterationTime(seconds_since(clock));
    }
    delete window;
}

} // namespace

BENCHMARK_CAPTURE(compare_open, two / typical, samples::typical)->Apply(in_ms);
BENCHMARK_CAPTURE(compare_edit, two / typical, samples::typical, 2)->Apply(in_ms);
BENCHMARK_CAPTURE(compare_edit, six / largest, samples::largest, 6)->Apply(in_ms);

} // namespace corvantis::bench
