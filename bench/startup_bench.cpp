// Start-up time against the floor of our own look (the disclaimer's words in its faces on plain Qt widgets)
// and against a bare Qt program with one window and one label; resident memory against the bare program.
// Every start is a fresh child process, and the starts of one iteration take turns so all see the same load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvantis::bench {

namespace {

struct child_report {
    double seconds = 0.0; // from spawn to the report
    std::string line;
};

child_report run_child(const char* mode) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    char* const argv[] = {const_cast<char*>(CORVANTIS_BENCH_CHILD), const_cast<char*>(mode), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, CORVANTIS_BENCH_CHILD, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error("cannot start " CORVANTIS_BENCH_CHILD);
    }
    child_report report;
    char buffer[64];
    ssize_t got = 0;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0) {
        if (report.line.empty())
            report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        report.line.append(buffer, static_cast<std::size_t>(got));
        if (report.line.back() == '\n')
            break;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (report.line.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("child mode ") + mode + " gave no report");
    return report;
}

// Time to a shown and painted disclaimer against the floor of the same look and against a bare window; the
// three starts of a round go in a rotating order so that none always meets a warmer machine. The counters
// keep the means and both ratios.
void startup_to_shown_disclaimer(benchmark::State& state) {
    const char* const modes[] = {"bare-shown", "look-shown", "app-shown"};
    double totals[3] = {0.0, 0.0, 0.0};
    std::size_t round = 0;
    try {
        for (auto _ : state) {
            double seconds[3] = {0.0, 0.0, 0.0};
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t i = (round + k) % 3;
                seconds[i] = run_child(modes[i]).seconds;
            }
            ++round;
            for (std::size_t i = 0; i < 3; ++i)
                totals[i] += seconds[i];
            state.SetIterationTime(seconds[2]);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = totals[0] / n * 1e3;
    state.counters["look_ms"] = totals[1] / n * 1e3;
    state.counters["app_ms"] = totals[2] / n * 1e3;
    state.counters["ratio"] = totals[2] / totals[1];
    state.counters["ratio_bare"] = totals[2] / totals[0];
}

// Resident memory once the main window is shown, against the bare program's.
void resident_memory_main_window(benchmark::State& state) {
    double bare_total = 0.0;
    double app_total = 0.0;
    try {
        for (auto _ : state) {
            const double bare = std::stod(run_child("bare-rss").line);
            const child_report app_report = run_child("app-rss");
            const double app = std::stod(app_report.line);
            bare_total += bare;
            app_total += app;
            // The figure is in the counters; the time is the start through the disclaimer to the main window.
            state.SetIterationTime(app_report.seconds);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_MiB"] = bare_total / n / 1024.0;
    state.counters["app_MiB"] = app_total / n / 1024.0;
    state.counters["ratio"] = app_total / bare_total;
}

} // namespace

BENCHMARK(startup_to_shown_disclaimer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(resident_memory_main_window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace corvantis::bench
