/*
 * Writes an outcome to the standard streams through raw descriptors. guard_standard_streams must
 * run before other files are opened, and its result tells deliver whether standard output was
 * closed at the start. Both streams go through write_output, but only a failure on standard output
 * changes the status.
 */
#include "cli/streams.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace corvantis::cli {

int write_output(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // An interrupted call wrote nothing, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may be partial: after 4 of 10 bytes, the loop goes on with the remaining 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

standard_streams guard_standard_streams() {
    standard_streams streams;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        if (fd == 1)
            streams.stdout_was_closed = true;
        // The lowest free descriptor is this one, as the ones below it are open.
        ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
    return streams;
}

int deliver(const outcome& result, const standard_streams& streams) {
    int status = result.status;
    std::string err = result.err;
    // With nothing to write, a closed standard output is no failure.
    if (!result.out.empty()) {
        QString reason;
        if (streams.stdout_was_closed) {
            reason = QStringLiteral("standard output is closed");
        } else {
            int error = write_output(STDOUT_FILENO, result.out);
            // Some file systems report a failed write only when the file is closed.
            if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR)
                error = errno;
            if (error != 0)
                reason = QString::fromLocal8Bit(std::strerror(error));
        }
        if (!reason.isEmpty()) {
            status = exit_write_failure;
            err = error_line(QStringLiteral("cannot write the output: ") + reason);
        }
    }
    // The result is ignored, as no stream is left to report it on.
    write_output(STDERR_FILENO, err);
    return status;
}

} // namespace corvantis::cli
