/*
 * Converts the native arguments to Qt strings, starts the application with or without the report,
 * runs the command and delivers its outcome to the streams guarded first.
 */
#include "cli/application.h"
#include "cli/run.h"
#include "cli/streams.h"
#include "files/native_path.h"

int main(int argc, char** argv) {
    const corvantis::cli::standard_streams streams = corvantis::cli::guard_standard_streams();
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << corvantis::path_from_native(argv[i]);
    const corvantis::cli::application app =
        corvantis::cli::start_application(argv[0], corvantis::cli::asks_for_report(args));
    return corvantis::cli::deliver(corvantis::cli::run(args, app.write_report), streams);
}
