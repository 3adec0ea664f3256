// One run of corvantis-cli from its arguments to its exit status and output, touching no standard stream, so
// tests can drive it in-process. main.cpp only adds the application object and the writing.
#pragma once

#include "cli/options.h"
#include "engine/projection.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace corvantis::cli {

// Writes the PDF report of p to path; returns an empty text when written, otherwise why not.
using report_writer = std::function<QString(const projection& p, const QString& path)>;

// Whether the arguments parse and ask for a report, so that main can make the right application object first.
bool asks_for_report(const QStringList& args);

// Parses, reads the plan, validates and computes, builds the output and writes the report. Any failure leaves
// out empty.
outcome run(const QStringList& args, const report_writer& write_report);

} // namespace corvantis::cli
