// Writing the outcome to the standard streams, the one place where corvantis-cli touches them.
#pragma once

#include "cli/options.h"

#include <string_view>

namespace corvantis::cli {

struct standard_streams {
    bool stdout_was_closed = false;
};

// Opens /dev/null on any of descriptors 0 to 2 that is closed, so that no file opened later (a plan, the
// report) takes its place and receives the output; remembers whether standard output was one of them.
standard_streams guard_standard_streams();

// Writes all of bytes to fd; returns 0, or the error number of the write that failed.
int write_output(int fd, std::string_view bytes);

// Writes out, then err; returns the exit status. Output that cannot be written whole turns the status into
// exit_write_failure, with the reason on standard error.
int deliver(const outcome& result, const standard_streams& streams);

} // namespace corvantis::cli
