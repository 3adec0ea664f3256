/*
 * Runs write_atomically and write_all_atomically against real entries in a temporary directory:
 * regular files, a link, devices, fifos, a folder and a socket. Both functions return an empty
 * text on success and a single message on failure. The tests compare that message first, then look
 * at what is on disk: the bytes, the kind of entry and, in several tests, the directory listing,
 * where a leftover temporary file would appear. Failures come from real system errors, so the
 * expected reasons are the system's own error texts.
 */
#include "files/atomic_write.h"

#include "file_faults.h"
#include "files/native_path.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace corvantis {
namespace {

using namespace testing_support;

// Builds the expected failure message, for example: Could not save "/t/a": Is a directory. Passing
// both arguments in one arg call fills the markers in a single pass, so a path that itself
// contains %2 is left as it is.
QString saying(const QString& path, const char* reason) {
    return QStringLiteral("Could not save \"%1\": %2.").arg(path, QLatin1String(reason));
}

// The old text is longer on purpose: 14 bytes against 3. Writing over it without truncating would
// leave "new and longer", which the comparison of contents would catch.
TEST(write_atomically, writes_the_bytes_and_replaces_an_old_file) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    put(path, "old and longer");
    EXPECT_EQ(write_atomically(path, "new"), "");
    EXPECT_EQ(contents_of(path), "new");
    EXPECT_EQ(entries_of(dir.path()), QStringList{"a.txt"});
}

// Writing through the link has to change the target. Had the link itself been replaced,
// symLinkTarget would no longer give the target, and the target would still hold "old".
TEST(write_atomically, a_replaced_file_keeps_its_permissions_and_a_link_to_it_stays_a_link) {
    QTemporaryDir dir;
    const QString target = dir.filePath("plan.corvantis");
    const QString link = dir.filePath("latest.corvantis");
    put(target, "old");
    // 0640 is neither the 0600 that mkstemp gives nor the 0644 that a new file gets under a umask
    // of 022, so a mode that merely comes from a fresh file does not pass.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(write_atomically(link, "new"), "");
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(contents_of(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// Tests run as root, whom no permission bit stops; a folder below a regular file cannot be written by anyone.
TEST(write_atomically, a_folder_that_cannot_hold_files_gives_one_line_naming_the_file) {
    QTemporaryDir dir;
    put(dir.filePath("not_a_folder"), "x");
    const QString path = dir.filePath("not_a_folder/plan.corvantis");
    EXPECT_EQ(write_atomically(path, "{}"), saying(path, "Not a directory"));
    EXPECT_EQ(contents_of(dir.filePath("not_a_folder")), "x");
}

// The write fails part-way, after some bytes went out: the reason is the system's, not "Unknown error".
TEST(write_atomically, a_write_that_stops_part_way_leaves_the_old_file_whole_and_no_temporary_file) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.corvantis");
    put(path, "the old plan");
    QString message;
    {
        // The limit object lives only inside these braces, so message is declared outside them to
        // be checked afterwards.
        const file_size_limit limit(64);
        // 4096 bytes are far beyond the limit of 64, so the write cannot complete.
        message = write_atomically(path, QByteArray(4096, 'n'));
    }
    EXPECT_EQ(message, saying(path, "File too large"));
    EXPECT_EQ(contents_of(path), "the old plan");
    EXPECT_EQ(entries_of(dir.path()), QStringList{"plan.corvantis"});
}

// The node made with 3 takes the bytes and the one made with 7 refuses them for lack of space.
// That refusal also proves the bytes went to the device: renaming a temporary file over the node
// would have succeeded.
TEST(write_atomically, writes_into_a_device_and_never_replaces_it) {
    QTemporaryDir dir;
    const QString sink = dir.filePath("null");
    const QString full = dir.filePath("full");
    ASSERT_TRUE(make_char_device(sink, 3) && make_char_device(full, 7)) << "mknod needs root";
    EXPECT_EQ(write_atomically(sink, "report"), "");
    EXPECT_EQ(write_atomically(full, "report"), saying(full, "No space left on device"));
    EXPECT_TRUE(is_char_device(sink));
    EXPECT_TRUE(is_char_device(full));
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"full", "null"}));
}

TEST(write_atomically, writes_into_a_fifo_for_its_reader) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray bytes(200'000, 'r'); // more than a pipe holds at once
    // The reader needs its own thread. A blocking open of a fifo for writing waits for a reader,
    // and a writer with more bytes than the pipe holds waits until some are drained.
    auto read = std::async(std::launch::async, [&fifo] { return contents_of(fifo); });
    EXPECT_EQ(write_atomically(fifo, bytes), "");
    EXPECT_EQ(read.get(), bytes);
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

// Writing to a pipe without readers raises SIGPIPE, which by default ends the process. Reaching
// the checks at all shows that the signal did not do so.
TEST(write_atomically, a_fifo_whose_reader_has_gone_is_a_broken_pipe_not_the_end_of_the_program) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reader opens, then leaves before anything is written.
    auto reader = std::async(std::launch::async, [&fifo] {
        // This open blocks until the writer opens the other end, so the reader cannot come and go
        // before the writer has arrived.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
        ::close(fd);
    });
    // The size matters: a short text could fit into the pipe and be reported as written before the
    // reader closes its end.
    const QString message = write_atomically(fifo, QByteArray(200'000, 'r'));
    reader.get();
    // The reader may also leave only after the first bytes went in; either way the pipe is broken.
    EXPECT_EQ(message, saying(fifo, "Broken pipe"));
}

TEST(write_atomically, refuses_a_folder_and_a_socket_and_leaves_them_be) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("reports");
    ASSERT_TRUE(QDir(dir.path()).mkdir("reports"));
    EXPECT_EQ(write_atomically(folder, "x"), saying(folder, "Is a directory"));
    EXPECT_TRUE(QFileInfo(folder).isDir());

    const QString socket_path = dir.filePath("sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socket_path);
    // Strictly less leaves room for the terminating zero, which the zero-initialised address
    // already holds after the copied bytes.
    ASSERT_LT(native.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::copy(native.begin(), native.end(), address.sun_path);
    // bind alone creates the socket's entry in the directory. No listen is needed, as nothing
    // connects.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Opening a socket's path with open fails with ENXIO, which is where this text comes from.
    EXPECT_EQ(write_atomically(socket_path, "x"), saying(socket_path, "No such device or address"));
    struct stat status {};
    EXPECT_TRUE(::lstat(native.constData(), &status) == 0 && S_ISSOCK(status.st_mode));
    ::close(listener);
}

TEST(write_atomically, writes_a_file_whose_name_is_not_utf8_under_that_very_name) {
    QTemporaryDir dir;
    // In UTF-8 the byte 0xE9 must be followed by two continuation bytes; here a dot follows, so
    // the name is invalid UTF-8.
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.pdf";
    const QString path = path_from_native(native);
    EXPECT_EQ(write_atomically(path, "report"), "");
    // Opened with the raw bytes rather than through QFile, so that the check does not lean on the
    // same name conversion as the write.
    const int fd = ::open(native.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char read[16] = {};
    // Up to 16 bytes are asked for and 6 must come, so the file holds "report" and nothing after
    // it. The zeros left in the array end the text for QByteArray.
    EXPECT_EQ(::read(fd, read, sizeof read), 6);
    ::close(fd);
    EXPECT_EQ(QByteArray(read), "report");
    EXPECT_EQ(display_path(path), dir.path() + "/caf\uFFFD.pdf");
}

TEST(write_all_atomically, replaces_no_file_unless_every_file_was_written) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small.csv");
    const QString large = dir.filePath("large.csv");
    put(small, "old small");
    put(large, "old large");
    QString message;
    {
        const file_size_limit limit(64);
        // The small file comes first and its 9 bytes fit the limit, so only the large one fails.
        // "old small" surviving shows that no replacement happens before the last file is written.
        message = write_all_atomically({{small, "new small"}, {large, QByteArray(4096, 'n')}});
    }
    EXPECT_EQ(message, saying(large, "File too large"));
    EXPECT_EQ(contents_of(small), "old small");
    EXPECT_EQ(contents_of(large), "old large");
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"large.csv", "small.csv"}));

    // The same two paths succeed without the limit, so the failed attempt left nothing behind that
    // blocks a later one.
    EXPECT_EQ(write_all_atomically({{small, "new small"}, {large, "new large"}}), "");
    EXPECT_EQ(contents_of(small), "new small");
    EXPECT_EQ(contents_of(large), "new large");
}

// A device among the targets is written only once every regular file is whole, and a device that fails
// keeps the regular files from being replaced.
TEST(write_all_atomically, a_failing_device_replaces_no_regular_file) {
    QTemporaryDir dir;
    const QString regular = dir.filePath("max.csv");
    const QString full = dir.filePath("desired.csv");
    put(regular, "old max");
    ASSERT_TRUE(make_char_device(full, 7)) << "mknod needs root";
    // The regular file is listed before the device, so replacing files one by one in list order
    // would already have overwritten "old max" when the device fails.
    EXPECT_EQ(write_all_atomically({{regular, "new max"}, {full, "new desired"}}),
              saying(full, "No space left on device"));
    EXPECT_EQ(contents_of(regular), "old max");
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"desired.csv", "max.csv"}));
}

} // namespace
} // namespace corvantis
