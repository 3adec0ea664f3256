// Runs the real corvantis-cli in a child process and keeps its three results apart.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvantis::cli_testing {

struct cli_result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

struct cli_setup {
    QString working_dir;
    std::function<void(QProcess&)> adjust; // redirections, environment
};

inline cli_result run_cli(const QStringList& args, const cli_setup& setup = {}) {
    QProcess process;
    process.setProgram(QStringLiteral(CORVANTIS_CLI));
    process.setArguments(args);
    if (!setup.working_dir.isEmpty())
        process.setWorkingDirectory(setup.working_dir);
    if (setup.adjust)
        setup.adjust(process);
    process.start();
    cli_result result;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The form of the typical sample, as a user types it.
inline QStringList typical_args() {
    return {QStringLiteral("--current-age"),   QStringLiteral("40"),
            QStringLiteral("--end-age"),       QStringLiteral("65"),
            QStringLiteral("--growth"),        QStringLiteral("7"),
            QStringLiteral("--contributions"), QStringLiteral("10,000"),
            QStringLiteral("--principal"),     QStringLiteral("50,000"),
            QStringLiteral("--tax"),           QStringLiteral("15"),
            QStringLiteral("--years"),         QStringLiteral("25"),
            QStringLiteral("--desired"),       QStringLiteral("40,000")};
}

} // namespace corvantis::cli_testing
