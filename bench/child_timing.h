// Timing corvantis-cli as a user runs it: a fresh process each time, from its spawn to its output.
#pragma once

#include "engine/projection.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <vector>

namespace corvantis::bench {

// "corvantis-cli", then the field options that type these inputs.
QStringList form_args(const projection_inputs& in);

// Seconds from the spawn to the first byte on the child's standard output; the child must then succeed, or
// this throws std::runtime_error. args[0] is the program's name as the child sees it.
double seconds_to_first_output(const char* program, const QStringList& args);

double median(std::vector<double> values);

struct child_command {
    const char* name; // the counters' prefix: "cli" gives cli_ms
    const char* program;
    QStringList args;
};

// Runs the measured command and its reference in turns, fresh processes each, the reference first every
// other round so that neither always meets a warmer machine. The iteration time is the measured run's; the
// counters are both medians in milliseconds and their ratio, measured over reference.
void time_in_turns(benchmark::State& state, const child_command& measured, const child_command& reference);

} // namespace corvantis::bench
