// One program for every figure: the engine, the windows on the offscreen platform, and the start-up children.
#include "offscreen_desktop.h"
#include "quiet_messages.h"
#include "summary_reporter.h"
#include "ui/theme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("corvantis-bench-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    // The desktop the windows are designed for, not the platform's 800 x 600 default.
    const corvantis::testing_support::offscreen_desktop desktop;
    qInstallMessageHandler(corvantis::bench::quiet_offscreen_notes);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    corvantis::bench::summary_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
