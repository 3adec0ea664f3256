// The Market Risk window on the offscreen platform: opened until its first run is painted, and a change of a
// control until its new run is painted, with the longest step the event thread takes meanwhile.
#include "risk/risk_runner.h"
#include "risk/risk_window.h"
#include "sample_inputs.h"
#include "settle.h"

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

// The plan the issue names: 40 to 65 at 7 %, 10,000 a year on 50,000, 30 years of 60,000.
std::shared_ptr<const projection> typical_risk_plan() {
    projection_inputs plan = samples::saving_from_40;
    plan.distribution_years = 30;
    plan.desired_annual_distribution_input = 60'000.0;
    return std::make_shared<const projection>(compute_projection(plan));
}

risk_runner* runner_of(QWidget* window) {
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* runner = dynamic_cast<risk_runner*>(child))
            return runner;
    return nullptr;
}

void set_box(QWidget* window, const char* name, const QString& text) {
    auto* box = window->findChild<QLineEdit*>(name);
    box->setText(text);
    emit box->editingFinished();
}

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct longest_step {
    double wall_ms = 0.0;
    double cpu_ms = 0.0; // what the step itself took of the processor, whatever else the machine ran
    void take(const longest_step& other) {
        wall_ms = std::max(wall_ms, other.wall_ms);
        cpu_ms = std::max(cpu_ms, other.cpu_ms);
    }
};

// Passes of the event loop until the run has landed and is painted; returns the longest pass.
longest_step finish(QWidget* window) {
    risk_runner* runner = runner_of(window);
    longest_step longest;
    const auto pass = [&longest] {
        QElapsedTimer step;
        step.start();
        const double cpu = thread_cpu_ms();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        longest.take({static_cast<double>(step.nsecsElapsed()) * 1e-6, thread_cpu_ms() - cpu});
    };
    while (!runner->idle()) {
        pass();
        if (!runner->idle())
            QThread::usleep(100);
    }
    // The new run's repaint, and whatever it posts.
    for (int more = 0; more < 3; ++more)
        pass();
    return longest;
}

void market_risk_opened_and_painted(benchmark::State& state) {
    const auto plan = typical_risk_plan();
    QWidget root;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget* window = open_market_risk(&root, plan, {});
        finish(window);
        state.SetIterationTime(seconds_since(clock));
        delete window;
    }
}

// Each iteration changes the fee, as a user would, and stops the clock once the new run is painted.
void market_risk_change_repainted(benchmark::State& state, std::int64_t paths) {
    const auto plan = typical_risk_plan();
    QWidget root;
    QWidget* window = open_market_risk(&root, plan, {});
    finish(window);
    auto* method = window->findChild<QComboBox*>("risk_method");
    method->setCurrentIndex(static_cast<int>(risk_method::bootstrap));
    emit method->activated(method->currentIndex());
    set_box(window, "risk_paths", QString::number(paths));
    finish(window);
    int turn = 0;
    longest_step longest;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        set_box(window, "risk_fee", turn++ % 2 == 0 ? QStringLiteral("0.5") : QStringLiteral("0"));
        longest.take(finish(window));
        state.SetIterationTime(seconds_since(clock));
    }
    state.counters["longest_step_ms"] = longest.wall_ms;
    state.counters["longest_step_cpu_ms"] = longest.cpu_ms;
    delete window;
}

} // namespace

BENCHMARK(market_risk_opened_and_painted)->Apply(in_ms);
BENCHMARK_CAPTURE(market_risk_change_repainted, shuffled_10000, 10'000)->Apply(in_ms);
BENCHMARK_CAPTURE(market_risk_change_repainted, shuffled_100000, 100'000)->Apply(in_ms)->Iterations(5);

} // namespace corvantis::bench
