// The application object of one run and, when a report is asked for, the means to write it.
#pragma once

#include "cli/run.h"

#include <QCoreApplication>

#include <memory>

namespace corvantis::cli {

struct application {
    std::unique_ptr<QCoreApplication> core;
    report_writer write_report; // says why not when the report module cannot be loaded
};

// A QCoreApplication, or with_report the report module's QGuiApplication. Only the program's name is handed
// on, so that Qt takes none of the user's arguments for its own.
application start_application(const char* program, bool with_report);

} // namespace corvantis::cli
