/*
 * Measures how long a child process takes to produce its first output, and compares two commands
 * that way. seconds_to_first_output spawns one child with its standard output on a pipe, stamps
 * the first successful read, then drains the pipe and checks the exit status. time_in_turns calls
 * it for both commands in each benchmark round and reports medians, which a single slow run hardly
 * moves.
 */
#include "child_timing.h"

#include "engine/form_fields.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvantis::bench {

QStringList form_args(const projection_inputs& in) {
    QStringList args{QStringLiteral("corvantis-cli")};
    // Each field adds two arguments, the option and then its value, in the order of form_fields.
    for (const field_facts& f : form_fields)
        args << QStringLiteral("--") + QString::fromLatin1(f.option)
             << QString::fromStdString(input_text(in, f.field));
    return args;
}

double seconds_to_first_output(const char* program, const QStringList& args) {
    std::vector<std::string> owned;
    for (const QString& arg : args)
        owned.push_back(arg.toStdString());
    // argv points into the strings of owned, so owned must be complete before this loop and
    // outlive the spawn.
    std::vector<char*> argv;
    for (std::string& arg : owned)
        argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Taken before the spawn, so that creating the process counts towards the time.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next; while it stayed open, the read loop would not see end
    // of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    // Negative means that no output has arrived yet.
    double seconds = -1.0;
    char buffer[4096];
    ssize_t got = 0;
    // Reading goes on after the first bytes, so a child with much output does not block on a full
    // pipe and can exit.
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        if (seconds < 0.0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Output alone is not enough: a child that was killed or returned a nonzero status also
    // throws.
    if (seconds < 0.0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " gave no output");
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // values must not be empty. An even count averages the middle pair: {1, 2, 4, 10} gives (2 +
    // 4) / 2 = 3.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void time_in_turns(benchmark::State& state, const child_command& measured, const child_command& reference) {
    std::vector<double> measured_seconds;
    std::vector<double> reference_seconds;
    bool reference_first = true;
    try {
        for (auto _ : state) {
            if (reference_first)
                reference_seconds.push_back(seconds_to_first_output(reference.program, reference.args));
            measured_seconds.push_back(seconds_to_first_output(measured.program, measured.args));
            if (!reference_first)
                reference_seconds.push_back(seconds_to_first_output(reference.program, reference.args));
            reference_first = !reference_first;
            // Counts as the iteration's time when the benchmark is registered with UseManualTime.
            state.SetIterationTime(measured_seconds.back());
        }
    } catch (const std::exception& e) {
        // One failed child ends the whole benchmark, and the counters below stay unset.
        state.SkipWithError(e.what());
        return;
    }
    state.counters[std::string(reference.name) + "_ms"] = median(reference_seconds) * 1e3;
    state.counters[std::string(measured.name) + "_ms"] = median(measured_seconds) * 1e3;
    // A ratio of medians, not a median of per-round ratios: 30 ms over 20 ms gives 1.5.
    state.counters["ratio"] = median(measured_seconds) / median(reference_seconds);
}

} // namespace corvantis::bench
