#include "cli/application.h"

#include "cli/report_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>

namespace corvantis::cli {

namespace {

// Standard error carries the program's own messages alone, so that a script can show them as they are: Qt's
// notes (a missing XDG_RUNTIME_DIR on the offscreen platform, say) are dropped, its errors kept.
void keep_qt_errors_only(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

int app_argc = 1;
char* app_argv[] = {nullptr, nullptr};

// Beside the program in a build tree, in the package's private module folder once installed.
const report_module* load_report_module(QString& error) {
    const QString program_dir = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    const QString candidates[] = {
        program_dir + QStringLiteral("/" CORVANTIS_REPORT_MODULE),
        program_dir + QStringLiteral("/" CORVANTIS_INSTALLED_MODULE_DIR "/" CORVANTIS_REPORT_MODULE)};
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(QDir::cleanPath(path));
        using entry = const report_module* (*)();
        if (auto resolved = reinterpret_cast<entry>(library.resolve(report_module_entry)))
            return resolved();
        error = QStringLiteral("cannot write PDF reports: %1").arg(library.errorString());
        return nullptr;
    }
    error = QStringLiteral("cannot write PDF reports: %1 is not installed").arg(CORVANTIS_REPORT_MODULE);
    return nullptr;
}

} // namespace

application start_application(const char* program, bool with_report) {
    qInstallMessageHandler(keep_qt_errors_only);
    app_argv[0] = const_cast<char*>(program);
    application app;
    if (with_report) {
        QString error;
        if (const report_module* module = load_report_module(error)) {
            app.core.reset(module->start_application(app_argc, app_argv));
            app.write_report = module->write_report;
            return app;
        }
        app.write_report = [error](const projection&, const QString&) { return error; };
    }
    app.core = std::make_unique<QCoreApplication>(app_argc, app_argv);
    return app;
}

} // namespace corvantis::cli
