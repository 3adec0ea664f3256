// The PDF report lives in a module of its own, loaded only for --report: loading Qt Gui at every start would
// cost more than the rest of the start-up together.
#pragma once

#include "engine/projection.h"

#include <QString>

class QCoreApplication;

namespace corvantis::cli {

struct report_module {
    // A QGuiApplication on the offscreen platform, whatever QT_QPA_PLATFORM says. The arguments must outlive
    // it.
    QCoreApplication* (*start_application)(int& argc, char** argv);
    // An empty text when the file is written, otherwise why not.
    QString (*write_report)(const projection& p, const QString& path);
};

inline constexpr const char* report_module_entry = "corvantis_cli_report_module";

} // namespace corvantis::cli

extern "C" const corvantis::cli::report_module* corvantis_cli_report_module();
