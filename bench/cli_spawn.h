// Running corvantis-cli as people do, a fresh process each time, for the benchmarks that time whole runs.
#pragma once

#include "engine/projection.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvantis::bench {

// The program's name, then the field options that type these inputs.
QStringList form_args(const projection_inputs& in);

// Seconds from the spawn to the first byte on the child's standard output; the child must then succeed.
// Throws std::runtime_error otherwise.
double seconds_to_first_output(const char* program, const QStringList& args);

double median(std::vector<double> values);

} // namespace corvantis::bench
