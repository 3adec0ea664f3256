// The windows as a user meets them: built, laid out and painted once, on the offscreen platform.
#include "popups/popups.h"
#include "results/results_window.h"
#include "sample_inputs.h"
#include "settle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <memory>

namespace corvantis::bench {

namespace {

// What each window benchmark starts from: a parent widget and one computed projection. Both are
// made before the timing loop, so their cost stays out of the readings, and the scene must outlive
// the windows opened on its root.
struct window_scene {
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    std::shared_ptr<const projection> shown;
    explicit window_scene(const projection_inputs& in) : shown(samples::shared(in)) {
        root->setObjectName("root");
    }
};

// Each iteration builds a new window. The clock stops before the window is deleted, and the second
// settle deals with what the deletion leaves behind, so that it does not fall into the next
// reading.
void results_window_build(benchmark::State& state, projection_inputs in) {
    window_scene scene(in);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget* window = open_results_window(scene.root.get(), scene.shown);
        settle();
        state.SetIterationTime(seconds_since(clock));
        delete window;
        settle();
    }
}

// One pick in a detail box: the index moves between a middle and the last year so every pick changes the
// texts.
void year_selection(benchmark::State& state, projection_inputs in, const char* selector_name) {
    window_scene scene(in);
    QWidget* window = open_results_window(scene.root.get(), scene.shown);
    settle();
    auto* selector = window->findChild<QComboBox*>(selector_name);
    // An empty list is refused too, as the picks below would be 0 and -1, neither of them an
    // entry.
    if (selector == nullptr || selector->count() == 0) {
        state.SkipWithError("selector not found");
        return;
    }
    // With 55 entries the picks are 27 and 54. They differ from three entries upwards: 3 gives 1
    // and 2, while 2 gives 1 twice and the later picks would change nothing.
    const int picks[] = {selector->count() / 2, selector->count() - 1};
    int turn = 0;
    for (auto _ : state) {
        const int index = picks[turn++ % 2];
        QElapsedTimer clock;
        clock.start();
        selector->setCurrentIndex(index);
        // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex,
        // so it is sent by hand to run whatever is connected to either signal.
        emit selector->activated(index);
        settle();
        state.SetIterationTime(seconds_since(clock));
    }
    delete window;
}

// Opening a year selector's list, as a click on it does; the list is closed again off the clock.
void year_list_open(benchmark::State& state, projection_inputs in, const char* selector_name) {
    window_scene scene(in);
    QWidget* window = open_results_window(scene.root.get(), scene.shown);
    settle();
    auto* selector = window->findChild<QComboBox*>(selector_name);
    if (selector == nullptr || selector->count() == 0) {
        state.SkipWithError("selector not found");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Called directly, so the reading needs no mouse event aimed at the box.
        selector->showPopup();
        settle();
        state.SetIterationTime(seconds_since(clock));
        // Each iteration must begin with the list closed, otherwise the next showPopup would not
        // measure an opening.
        selector->hidePopup();
        settle();
    }
    delete window;
}

using popup_builder = QWidget* (*)(QWidget*, std::shared_ptr<const projection>);

// One results window serves all iterations, while the popup is built and deleted in each. The
// builder is a parameter, so the same loop measures every popup that has this signature.
void popup_open(benchmark::State& state, projection_inputs in, popup_builder open) {
    window_scene scene(in);
    QWidget* results = open_results_window(scene.root.get(), scene.shown);
    settle();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWidget* popup = open(results, scene.shown);
        settle();
        state.SetIterationTime(seconds_since(clock));
        delete popup;
        settle();
    }
    delete results;
}

void visual_graph_repaint(benchmark::State& state, projection_inputs in) {
    window_scene scene(in);
    QWidget* results = open_results_window(scene.root.get(), scene.shown);
    QWidget* visual = show_visual(results, scene.shown);
    // Lets the work of opening both windows finish here, so that it does not slow the first
    // reading.
    settle();
    auto* canvas = visual->findChild<QWidget*>("graph_canvas");
    if (canvas == nullptr) {
        state.SkipWithError("graph canvas not found");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Unlike update(), repaint() paints before it returns, so the clock needs no settle. It
        // does nothing on a hidden widget, which is why the window has to be open by now.
        canvas->repaint();
        state.SetIterationTime(seconds_since(clock));
    }
    delete results;
}

} // namespace

// The function and the capture name together form the reported name, here
// "results_window_build/typical" plus its suffixes. The target table looks figures up by that
// name, so renaming either part means changing the row as well.
BENCHMARK_CAPTURE(results_window_build, typical, samples::typical)->Apply(in_ms);
BENCHMARK_CAPTURE(results_window_build, largest, samples::largest)->Apply(in_ms);
// These targets are given in milliseconds; the reporter converts each run from its own unit, so
// the unit chosen here does not affect the comparison.
BENCHMARK_CAPTURE(year_selection, max_box / typical, samples::typical, "max_dist_selector")->Apply(in_us);
BENCHMARK_CAPTURE(year_selection, max_box / largest, samples::largest, "max_dist_selector")->Apply(in_us);
BENCHMARK_CAPTURE(year_selection, desired_box / typical, samples::typical, "desired_year_selector")
    ->Apply(in_us);
BENCHMARK_CAPTURE(year_selection, desired_box / largest, samples::largest, "desired_year_selector")
    ->Apply(in_us);
// Name replaces the function and capture part of the reported name, so the target rows look for
// "showPopup/..." and not for year_list_open.
BENCHMARK_CAPTURE(year_list_open, max_box / typical, samples::typical, "max_dist_selector")
    ->Name("showPopup/max_box/typical")
    ->Apply(in_ms);
BENCHMARK_CAPTURE(year_list_open, max_box / largest, samples::largest, "max_dist_selector")
    ->Name("showPopup/max_box/largest")
    ->Apply(in_ms);
BENCHMARK_CAPTURE(year_list_open, desired_box / largest, samples::largest, "desired_year_selector")
    ->Name("showPopup/desired_box/largest")
    ->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, summary / typical, samples::typical, &show_summary)->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, calculations / typical, samples::typical, &show_calculations)->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, visual / typical, samples::typical, &show_visual)->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, tax_guide / typical, samples::typical, &show_tax_guide)->Apply(in_ms);
// Of the four popups on the largest input only the visual one has a target row; the others appear
// in the console report alone.
BENCHMARK_CAPTURE(popup_open, summary / largest, samples::largest, &show_summary)->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, calculations / largest, samples::largest, &show_calculations)->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, visual / largest, samples::largest, &show_visual)->Apply(in_ms);
BENCHMARK_CAPTURE(popup_open, tax_guide / largest, samples::largest, &show_tax_guide)->Apply(in_ms);
BENCHMARK_CAPTURE(visual_graph_repaint, typical, samples::typical)->Apply(in_ms);
BENCHMARK_CAPTURE(visual_graph_repaint, largest, samples::largest)->Apply(in_ms);

} // namespace corvantis::bench
