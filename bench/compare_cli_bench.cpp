// corvantis-cli --compare with six typical plans against one typical plan from a file, both fresh processes
// taken in turns, so that the ratio is what comparing costs beyond starting the program.
#include "child_timing.h"
#include "engine/form_fields.h"
#include "files/plan_file.h"
#include "sample_inputs.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace corvantis::bench {

namespace {

// Six variants of the typical plan, as a user compares them: later and earlier retirement, other growth,
// more saved. Empty when a plan cannot be written.
QStringList write_six_typical_plans(const QTemporaryDir& dir) {
    const double growths[] = {7.0, 6.0, 8.0, 7.0, 7.0, 5.5};
    const std::int64_t end_ages[] = {60, 60, 60, 62, 65, 60};
    QStringList paths;
    for (std::size_t i = 0; i < 6; ++i) {
        projection_inputs in = samples::typical;
        in.growth_percent = growths[i];
        in.end_age = end_ages[i];
        in.annual_contrib += 1'000.0 * static_cast<double>(i);
        plan saved;
        for (const field_facts& field : form_fields)
            saved.fields[static_cast<std::size_t>(field.field)] =
                QString::fromStdString(input_text(in, field.field));
        paths << dir.filePath(QStringLiteral("plan-%1.corvantis").arg(i + 1));
        if (!write_plan_file(paths.back(), saved).isEmpty())
            return {};
    }
    return paths;
}

void cli_compare_six_typical(benchmark::State& state) {
    QTemporaryDir dir;
    const QStringList paths = write_six_typical_plans(dir);
    if (paths.isEmpty()) {
        state.SkipWithError("cannot write the plans");
        return;
    }
    time_in_turns(state, {"compare", CORVANTIS_BENCH_CLI, QStringList{"corvantis-cli", "--compare"} + paths},
                  {"single", CORVANTIS_BENCH_CLI, {"corvantis-cli", "--plan", paths.front()}});
}

} // namespace

BENCHMARK(cli_compare_six_typical)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace corvantis::bench
