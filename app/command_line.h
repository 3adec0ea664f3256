// corvantis [PLAN]: the one argument a desktop entry or a shell passes, plus --help and --version.
#pragma once

#include <QString>

class QCoreApplication;

namespace corvantis {

// The plan file to open after the disclaimer, or "" for none. --help and --version print their text and end
// the run, as does a wrong option or a second file, with a one-line reason on stderr and status 2.
QString plan_from_command_line(const QCoreApplication& application);

} // namespace corvantis
