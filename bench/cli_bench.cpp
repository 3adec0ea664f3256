// corvantis-cli: start-up to its first output against a bare QCoreApplication, both fresh processes taken in
// turns; and a 100,000-year CSV schedule from arguments to written bytes against its floor, the shortest text
// of the same doubles and one write.
#include "child_timing.h"
#include "cli/run.h"
#include "cli/streams.h"
#include "files/csv_export.h"
#include "sample_inputs.h"
#include "shortest_text_floor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

namespace corvantis::bench {

namespace {

void cli_startup_to_first_output(benchmark::State& state) {
    time_in_turns(state, {"cli", CORVANTIS_BENCH_CLI, form_args(samples::typical)},
                  {"bare", CORVANTIS_BENCH_CLI_BARE, {"cli_bare"}});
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

// The floor: the shortest text of the same schedule's doubles and one write of it.
void shortest_text_csv_max_largest(benchmark::State& state) {
    const std::vector<schedule_row> rows =
        schedule_rows(compute_projection(samples::largest), schedule_kind::max);
    std::FILE* file = scratch_file(state);
    if (file == nullptr)
        return;
    std::string bytes;
    for (auto _ : state) {
        bytes = shortest_text_csv(rows);
        if (!write_from_start(::fileno(file), bytes)) {
            state.SkipWithError("the schedule was not written");
            break;
        }
    }
    std::fclose(file);
    // 1 when the floor wrote the very bytes the program writes.
    state.counters["same_bytes"] = bytes == cli::run(largest_csv_args(), {}).out ? 1.0 : 0.0;
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

} // namespace

BENCHMARK(cli_startup_to_first_output)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(cli_csv_max_largest)->Unit(benchmark::kMillisecond);
BENCHMARK(projection_csv_max_largest)->Unit(benchmark::kMillisecond);
BENCHMARK(shortest_text_csv_max_largest)->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
