// Runs the real corvantis-cli in a child process and keeps its three results apart.
#pragma once

#include "engine/form_fields.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace corvantis::cli_testing {

struct cli_result {
    // Stays at -1, with both outputs empty, when the program did not run to a normal end.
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
    // Runs last before the start, so it can override anything set above.
    if (setup.adjust)
        setup.adjust(process);
    process.start();
    cli_result result;
    // A failed start, a crash or a run over 60 seconds all come back as the default result, not as
    // a test failure raised here.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The form of the typical sample, as a user types it.
inline QStringList typical_args() {
    // Values stand in the order of form_fields, because the loop pairs them by index; the commas
    // are typed on purpose, as a user would.
    constexpr std::array<const char*, form_field_count> typed{"40",     "65", "7",  "10,000",
                                                              "50,000", "15", "25", "40,000"};
    QStringList args;
    for (std::size_t i = 0; i < form_field_count; ++i)
        args << QStringLiteral("--") + QString::fromLatin1(form_fields[i].option)
             << QString::fromLatin1(typed[i]);
    return args;
}

} // namespace corvantis::cli_testing
