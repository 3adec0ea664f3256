/*
 * Checks that risk_runner delivers the result of the run started last and drops those of replaced
 * or cancelled runs. Some tests pass in a launcher that keeps the work in a list, so they decide
 * on their own thread when it runs; the others use the runner's own launcher. Results reach the
 * listener through the event loop, so a test must process events before it counts what has landed.
 */
#include "risk_window_support.h"

#include <QCoreApplication>

#include <deque>

namespace corvantis {
namespace {

using namespace testing_support;

// Work held until the test runs it, on the test's own thread, in the order the test chooses.
struct held_work {
    // Entries stay in place after they have run, so index 0 is the first run started and index 1
    // the second, whichever is run first.
    std::vector<std::function<void()>> works;
    // The returned function captures this, so the held_work must stay where it is and outlive the
    // runner's last start. The tests declare it before the runner, which destroys it after.
    risk_runner::launcher launcher() {
        return [this](std::function<void()> work) { works.push_back(std::move(work)); };
    }
};

// Collects what result_ready carries. The connection captures this and lasts as long as the
// runner, so the tests declare the landed object first and it is destroyed last.
struct landed {
    std::vector<std::shared_ptr<const risk_result>> results;
    void listen(risk_runner& runner) {
        QObject::connect(
            &runner, &risk_runner::result_ready,
            [this](std::shared_ptr<const risk_result> result) { results.push_back(std::move(result)); });
    }
};

// The path count doubles as a label: a result reports its paths, so a run started with 3 can be
// told from one started with 5.
risk_settings shuffled(std::int64_t paths) {
    risk_settings settings;
    settings.method = risk_method::bootstrap;
    settings.paths = paths;
    return settings;
}

// Each step is one of: start run k, run run k's work, hand the event thread what is queued.
enum class step { start_a, start_b, work_a, work_b, events };

TEST(risk_runner, only_the_run_last_started_lands_whatever_order_the_work_finishes_in) {
    const struct {
        const char* name;
        std::vector<step> steps;
    } orders[] = {
        {"the replaced run finishes last",
         {step::start_a, step::start_b, step::work_b, step::work_a, step::events}},
        {"the replaced run finishes first",
         {step::start_a, step::start_b, step::work_a, step::work_b, step::events}},
        // Its result is queued for the event thread when the new run starts.
        {"the replaced run has finished already",
         {step::start_a, step::work_a, step::start_b, step::events, step::work_b, step::events}},
    };
    for (const auto& order : orders) {
        held_work held;
        landed got;
        risk_runner runner(nullptr, held.launcher());
        got.listen(runner);
        for (const step s : order.steps) {
            switch (s) {
            case step::start_a:
                runner.start(risk_plan, shuffled(3));
                break;
            case step::start_b:
                runner.start(risk_plan, shuffled(5));
                break;
            case step::work_a:
                // at() throws if the launcher has not yet been handed this run, so an order must
                // list a start before its work.
                held.works.at(0)();
                break;
            case step::work_b:
                held.works.at(1)();
                break;
            case step::events:
                QCoreApplication::processEvents();
                break;
            }
        }
        // Stops the test here unless exactly one result landed, because the next line reads
        // results[0].
        ASSERT_EQ(got.results.size(), 1u) << order.name;
        EXPECT_EQ(got.results[0]->paths, 5) << order.name;
        EXPECT_TRUE(runner.idle()) << order.name;
        // The count includes the replaced run, so two starts give 2 although one result lands.
        EXPECT_EQ(runner.started(), 2u) << order.name;
    }
}

TEST(risk_runner, a_cancelled_run_never_lands) {
    held_work held;
    landed got;
    risk_runner runner(nullptr, held.launcher());
    got.listen(runner);
    runner.start(risk_plan, shuffled(3));
    runner.cancel();
    // The work still runs to its end after the cancel, so what is tested is that a finished result
    // is discarded.
    held.works.at(0)();
    QCoreApplication::processEvents();
    EXPECT_TRUE(got.results.empty());
    EXPECT_TRUE(runner.idle());
}

TEST(risk_runner, on_threads_a_long_run_replaced_by_a_short_one_gives_way_to_it) {
    landed got;
    risk_runner runner(nullptr);
    got.listen(runner);
    risk_settings longest = shuffled(max_risk_paths);
    runner.start(risk_plan, longest);
    runner.start(risk_plan, shuffled(7));
    // qWaitFor keeps processing events between looks at idle(), and that is what lets the result
    // from the other thread arrive.
    ASSERT_TRUE(QTest::qWaitFor([&runner] { return runner.idle(); }, risk_hang_guard_ms));
    ASSERT_EQ(got.results.size(), 1u);
    EXPECT_EQ(got.results[0]->paths, 7);
}

TEST(risk_runner, gone_mid_run_it_waits_for_its_work_and_nothing_lands) {
    landed got;
    {
        // The inner scope destroys the runner right after the start, while got lives on to show
        // whether anything arrived.
        risk_runner runner(nullptr);
        got.listen(runner);
        runner.start(risk_plan, shuffled(max_risk_paths));
    }
    // A run still posting to the runner it outlived would land here, or crash.
    QCoreApplication::processEvents();
    EXPECT_TRUE(got.results.empty());
}

} // namespace
} // namespace corvantis
