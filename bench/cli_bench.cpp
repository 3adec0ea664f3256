// corvantis-cli: start-up to its first output against a bare QCoreApplication, both fresh processes taken in
// turns; and a 100,000-year CSV schedule from arguments to written bytes against one fwrite of those bytes.
#include "cli/run.h"
#include "cli/streams.h"
#include "engine/form_fields.h"
#include "files/csv_export.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace corvantis::bench {

namespace {

QStringList form_args(const projection_inputs& in) {
    QStringList args{QStringLiteral("corvantis-cli")};
    for (const field_facts& f : form_fields)
        args << QStringLiteral("--") + QString::fromLatin1(f.option)
             << QString::fromStdString(input_text(in, f.field));
    return args;
}

// Seconds from the spawn to the first byte on the child's standard output; the child must then succeed.
double seconds_to_first_output(const char* program, const QStringList& args) {
    std::vector<std::string> owned;
    for (const QString& arg : args)
        owned.push_back(arg.toStdString());
    std::vector<char*> argv;
    for (std::string& arg : owned)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    double seconds = -1.0;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        if (seconds < 0.0)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (seconds < 0.0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " gave no output");
    return seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

void cli_startup_to_first_output(benchmark::State& state) {
    const QStringList args = form_args(samples::typical);
    std::vector<double> bare;
    std::vector<double> cli;
    bool bare_first = true;
    try {
        for (auto _ : state) {
            if (bare_first)
                bare.push_back(seconds_to_first_output(CORVANTIS_BENCH_CLI_BARE, {"cli_bare"}));
            cli.push_back(seconds_to_first_output(CORVANTIS_BENCH_CLI, args));
            if (!bare_first)
                bare.push_back(seconds_to_first_output(CORVANTIS_BENCH_CLI_BARE, {"cli_bare"}));
            bare_first = !bare_first;
            state.SetIterationTime(cli.back());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["cli_ms"] = median(cli) * 1e3;
    state.counters["ratio"] = median(cli) / median(bare);
}

QStringList largest_csv_args() {
    return form_args(samples::largest) + QStringList{"--format", "csv", "--schedule", "max"};
}

// Both write into the same kind of file, from its start each time, so the page cache serves both alike.
std::FILE* scratch_file(benchmark::State& state) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        state.SkipWithError("no scratch file");
    return file;
}

void cli_csv_max_largest(benchmark::State& state) {
    const QStringList args = largest_csv_args();
    std::FILE* file = scratch_file(state);
    if (file == nullptr)
        return;
    const int fd = ::fileno(file);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const cli::outcome result = cli::run(args, {});
        ::lseek(fd, 0, SEEK_SET);
        if (result.status != 0 || cli::write_output(fd, result.out) != 0) {
            state.SkipWithError("the schedule was not written");
            break;
        }
        bytes = result.out.size();
    }
    std::fclose(file);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The work any program must do for the same bytes: the projection, the CSV text and the write, without the
// command line, so the figure above can be split into what the program adds and what the figures cost.
void projection_csv_max_largest(benchmark::State& state) {
    std::FILE* file = scratch_file(state);
    if (file == nullptr)
        return;
    const int fd = ::fileno(file);
    for (auto _ : state) {
        const projection p = compute_projection(samples::largest);
        const std::string bytes = schedule_csv(p, schedule_kind::max);
        ::lseek(fd, 0, SEEK_SET);
        if (cli::write_output(fd, bytes) != 0) {
            state.SkipWithError("the schedule was not written");
            break;
        }
    }
    std::fclose(file);
}

void fwrite_csv_max_largest(benchmark::State& state) {
    const std::string bytes = cli::run(largest_csv_args(), {}).out;
    std::FILE* file = scratch_file(state);
    if (file == nullptr)
        return;
    for (auto _ : state) {
        std::rewind(file);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0) {
            state.SkipWithError("fwrite failed");
            break;
        }
    }
    std::fclose(file);
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

} // namespace

BENCHMARK(cli_startup_to_first_output)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(cli_csv_max_largest)->Unit(benchmark::kMillisecond);
BENCHMARK(projection_csv_max_largest)->Unit(benchmark::kMillisecond);
BENCHMARK(fwrite_csv_max_largest)->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
