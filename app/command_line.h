// corvantis [PLAN]: the one argument a desktop entry or a shell passes, plus --help and --version. Read
// before any window system is touched, so that these work where no display is.
#pragma once

#include <QString>

namespace corvantis {

// The plan file to open after the disclaimer, or "" for none, its name kept byte for byte. --help and
// --version print their text and end the run with status 0, as does a wrong option or a second file, with
// a one-line reason on stderr and status 2. Qt's own options (-platform, -style, ...) are let through for
// the application object to take. Needs no application object and leaves none behind.
QString plan_from_command_line(int argc, char** argv);

} // namespace corvantis
