#include "cli/report_module.h"

#include "report/report.h"

#include <QDate>
#include <QGuiApplication>

namespace {

QCoreApplication* start_application(int& argc, char** argv) {
    // A PDF needs no display, and a platform named for the desktop (wayland;xcb over ssh) may not start.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
}

QString write_report(const corvantis::projection& p, const QString& path) {
    return corvantis::write_report_pdf(path, p, QDate::currentDate());
}

constexpr corvantis::cli::report_module module{start_application, write_report};

} // namespace

extern "C" Q_DECL_EXPORT const corvantis::cli::report_module* corvantis_cli_report_module() {
    return &module;
}
