#include "files/atomic_write.h"

#include "files/native_path.h"

#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvantis {

namespace {

QString failure(const QString& path, int error_number) {
    return QStringLiteral("Could not save \"%1\": %2.").arg(display_path(path), system_reason(error_number));
}

// The target itself may be fine: the reason belongs to the folder that would not take a file beside it.
QString temporary_failure(const QString& path, const QByteArray& folder, int error_number) {
    return QStringLiteral("Could not save \"%1\": cannot create a temporary file beside it in \"%2\": %3.")
        .arg(display_path(path), display_path(path_from_native(folder)), system_reason(error_number));
}

// 0, or the error number of the write that failed; a short write is retried, so that the call that cannot
// go on gives the reason.
int write_whole(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        left -= written;
    }
    return 0;
}

// A FIFO whose reader has gone would end the whole program with SIGPIPE; while this lives, the write fails
// with EPIPE ("Broken pipe") instead, on this thread alone.
class pipe_signal_held {
  public:
    pipe_signal_held() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigpending(&pending_before_);
        pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
    }
    ~pipe_signal_held() {
        // A signal raised by our own write is taken here, so that it is not delivered once unblocked.
        if (!sigismember(&pending_before_, SIGPIPE)) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
    }
    pipe_signal_held(const pipe_signal_held&) = delete;
    pipe_signal_held& operator=(const pipe_signal_held&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t pending_before_{};
    sigset_t saved_{};
};

// The file a name ends at: a symbolic link is followed, even to a file that does not exist yet, so that the
// link stays and its target is what is saved.
QByteArray final_target(QByteArray path) {
    constexpr int most_links = 40;
    for (int i = 0; i < most_links; ++i) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        QByteArray link(static_cast<qsizetype>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length =
            ::readlink(path.constData(), link.data(), static_cast<std::size_t>(link.size()));
        if (length < 0 || length >= link.size())
            return path;
        link.truncate(length);
        if (link.startsWith('/'))
            path = link;
        else
            path = path.left(path.lastIndexOf('/') + 1) + link;
    }
    return path;
}

// One file on its way: either a temporary file beside a regular target, or an existing device or FIFO
// written into at once.
class pending_file {
  public:
    pending_file(const QString& path, const QByteArray& bytes) : path_(path), bytes_(bytes) {}
    pending_file(const pending_file&) = delete;
    pending_file& operator=(const pending_file&) = delete;
    ~pending_file() {
        if (!temporary_.isEmpty())
            ::unlink(temporary_.constData());
    }

    // Writes a regular target's temporary file in full; a special target is only noted.
    int prepare() {
        target_ = final_target(native_path(path_));
        struct stat status {};
        std::optional<mode_t> mode;
        if (::stat(target_.constData(), &status) == 0) {
            if (S_ISDIR(status.st_mode))
                return EISDIR;
            if (!S_ISREG(status.st_mode)) {
                special_ = true;
                return 0;
            }
            // A file its owner made read-only is not replaced behind its back, though its folder would allow
            // it.
            if (::access(target_.constData(), W_OK) != 0)
                return errno;
            mode = status.st_mode & 07777;
        } else if (errno != ENOENT) {
            return errno;
        }
        const int fd = create_temporary(mode);
        if (fd < 0) {
            temporary_failed_ = true;
            return errno;
        }
        int error = write_whole(fd, bytes_);
        // A file system may report a write it could not keep only when the file is synced or closed.
        if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
            error = errno;
        if (::close(fd) != 0 && error == 0 && errno != EINTR)
            error = errno;
        return error;
    }

    // Writes a device or FIFO directly, as cp would: it cannot be put back, so it comes after every
    // temporary file is whole.
    int write_special() const {
        if (!special_)
            return 0;
        const int fd = ::open(target_.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return errno;
        int error = 0;
        {
            const pipe_signal_held held;
            error = write_whole(fd, bytes_);
        }
        if (::close(fd) != 0 && error == 0 && errno != EINTR)
            error = errno;
        return error;
    }

    int commit() {
        if (special_)
            return 0;
        if (::rename(temporary_.constData(), target_.constData()) != 0)
            return errno;
        temporary_.clear();
        return 0;
    }

    const QString& path() const { return path_; }

    // The message for an error of prepare(), about the file it concerns.
    QString prepare_failure(int error) const {
        if (!temporary_failed_)
            return failure(path_, error);
        const qsizetype slash = target_.lastIndexOf('/');
        return temporary_failure(
            path_, slash < 0 ? QByteArray(".") : target_.left(std::max<qsizetype>(slash, 1)), error);
    }

  private:
    // Beside the target, so that the rename stays on one file system. The kernel applies the umask to a
    // new file; a replaced file keeps its own permissions.
    int create_temporary(std::optional<mode_t> mode) {
        constexpr int attempts = 100;
        for (int i = 0; i < attempts; ++i) {
            const QByteArray name =
                target_ + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
            const int fd =
                ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(0666));
            if (fd >= 0) {
                temporary_ = name;
                if (mode)
                    ::fchmod(fd, *mode);
                return fd;
            }
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }

    QString path_;
    const QByteArray& bytes_;
    QByteArray target_;
    QByteArray temporary_;
    bool special_ = false;
    bool temporary_failed_ = false;
};

} // namespace

QString write_all_atomically(const std::vector<std::pair<QString, QByteArray>>& files) {
    std::vector<std::unique_ptr<pending_file>> pending;
    for (const auto& [path, bytes] : files) {
        pending.push_back(std::make_unique<pending_file>(path, bytes));
        if (const int error = pending.back()->prepare())
            return pending.back()->prepare_failure(error);
    }
    for (const auto& file : pending)
        if (const int error = file->write_special())
            return failure(file->path(), error);
    QStringList done;
    for (const auto& file : pending) {
        if (const int error = file->commit()) {
            QString message = failure(file->path(), error);
            if (!done.isEmpty())
                message += QStringLiteral(" Already saved: %1.").arg(done.join(QStringLiteral(", ")));
            return message;
        }
        done << QStringLiteral("\"%1\"").arg(display_path(file->path()));
    }
    return {};
}

QString write_atomically(const QString& path, const QByteArray& bytes) {
    return write_all_atomically({{path, bytes}});
}

} // namespace corvantis
