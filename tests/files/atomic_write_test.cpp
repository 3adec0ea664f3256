#include "files/atomic_write.h"

#include "file_faults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace testing_support;

TEST(write_atomically, writes_the_bytes_and_replaces_an_old_file) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    put(path, "old and longer");
    EXPECT_EQ(write_atomically(path, "new"), "");
    EXPECT_EQ(contents_of(path), "new");
    EXPECT_EQ(entries_of(dir.path()), QStringList{"a.txt"});
}

// Tests run as root, whom no permission bit stops; a folder below a regular file cannot be written by anyone.
TEST(write_atomically, a_folder_that_cannot_hold_files_gives_one_line_naming_the_file) {
    QTemporaryDir dir;
    put(dir.filePath("not_a_folder"), "x");
    const QString path = dir.filePath("not_a_folder/plan.corvantis");
    const QString message = write_atomically(path, "{}");
    EXPECT_TRUE(message.startsWith("Could not save \"" + path + "\": ")) << message.toStdString();
    EXPECT_FALSE(message.contains('\n'));
    EXPECT_EQ(contents_of(dir.filePath("not_a_folder")), "x");
}

TEST(write_atomically, a_full_disk_leaves_the_old_file_whole_and_no_temporary_file) {
    QTemporaryDir dir;
    const QString path = dir.filePath("plan.corvantis");
    put(path, "the old plan");
    QString message;
    {
        const file_size_limit limit(64);
        message = write_atomically(path, QByteArray(4096, 'n'));
    }
    EXPECT_TRUE(message.startsWith("Could not save \"" + path + "\": ")) << message.toStdString();
    EXPECT_EQ(contents_of(path), "the old plan");
    EXPECT_EQ(entries_of(dir.path()), QStringList{"plan.corvantis"});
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
        message = write_all_atomically({{small, "new small"}, {large, QByteArray(4096, 'n')}});
    }
    EXPECT_TRUE(message.startsWith("Could not save \"" + large + "\": ")) << message.toStdString();
    EXPECT_EQ(contents_of(small), "old small");
    EXPECT_EQ(contents_of(large), "old large");
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"large.csv", "small.csv"}));

    EXPECT_EQ(write_all_atomically({{small, "new small"}, {large, "new large"}}), "");
    EXPECT_EQ(contents_of(small), "new small");
    EXPECT_EQ(contents_of(large), "new large");
}

} // namespace
} // namespace corvantis
