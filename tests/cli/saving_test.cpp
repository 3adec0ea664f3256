// Where corvantis-cli writes its report: any platform, special files, a disk that fills part-way, and names
// that are not UTF-8.
#include "cli_process.h"
#include "file_faults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvantis {
namespace {

using namespace cli_testing;
using namespace testing_support;

// A platform that cannot start here: a desktop's choice, seen over ssh without a display.
void unstartable_platform(QProcess& process) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland;xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
}

TEST(cli_saving, draws_the_report_offscreen_whatever_platform_the_environment_names) {
    QTemporaryDir dir;
    const cli_result r =
        run_cli(typical_args() << "--report" << dir.filePath("r.pdf"), {{}, unstartable_platform});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(contents_of(dir.filePath("r.pdf")).startsWith("%PDF-"));
}

TEST(cli_saving, writes_the_report_into_a_fifo_and_a_device_without_replacing_them) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto read = std::async(std::launch::async, [&fifo] { return contents_of(fifo); });
    const cli_result to_fifo = run_cli(typical_args() << "--report" << fifo);
    EXPECT_EQ(to_fifo.status, 0) << to_fifo.err.toStdString();
    // A program that never opened the FIFO would leave the reader waiting for a writer for good.
    if (const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
        ::close(writer);
    const QByteArray pdf = read.get();
    EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF")) << pdf.size() << " bytes";

    // A node numbered as /dev/null, made here rather than touching the machine's own.
    const QString sink = dir.filePath("null");
    ASSERT_TRUE(make_char_device(sink, 3)) << "mknod needs root";
    const cli_result to_device = run_cli(typical_args() << "--report" << sink);
    EXPECT_EQ(to_device.status, 0) << to_device.err.toStdString();
    EXPECT_TRUE(is_char_device(sink));
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"null", "pipe.pdf"}));
}

// A disk that fills while the report is written: the write stops part-way, the old report stays.
TEST(cli_saving, a_report_that_cannot_be_written_whole_keeps_the_old_one_and_says_why) {
    QTemporaryDir dir;
    const QString report = dir.filePath("r.pdf");
    const QByteArray old_report = "%PDF-1.4 an older report\n";
    {
        QFile file(report);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old_report);
    }
    // The child inherits both the limit and the ignored signal, so its write fails as on a full disk.
    cli_result r;
    {
        const testing_support::file_size_limit limit(8192);
        r = run_cli(typical_args() << "--report" << report);
    }

    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.toStdString(),
              "corvantis-cli: Could not save \"" + report.toStdString() + "\": File too large.\n");
    EXPECT_EQ(contents_of(report), old_report);
    EXPECT_EQ(entries_of(dir.path()), QStringList{"r.pdf"});

    const QString full = dir.filePath("full.pdf");
    ASSERT_TRUE(make_char_device(full, 7)) << "mknod needs root";
    const cli_result to_full = run_cli(typical_args() << "--report" << full);
    EXPECT_EQ(to_full.status, 1);
    EXPECT_EQ(to_full.err.toStdString(),
              "corvantis-cli: Could not save \"" + full.toStdString() + "\": No space left on device.\n");
}

// /proc/version exists and root may write it, but /proc takes no new file: the reason is the temporary
// file's, and the message says so rather than seeming to say the report is missing.
TEST(cli_saving, a_folder_that_takes_no_temporary_file_is_named_as_what_failed) {
    const cli_result r = run_cli(typical_args() << "--report"
                                                << "/proc/version");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.toStdString(),
              "corvantis-cli: Could not save \"/proc/version\": cannot create a temporary "
              "file beside it in \"/proc\": No such file or directory.\n");
}

// The folder would let the file be replaced, but its owner made it read-only: it stays, as it did for cp.
// Run as a user other than root, whom no permission stops.
TEST(cli_saving, a_read_only_report_is_not_replaced) {
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
    const QString report = dir.filePath("r.pdf");
    put(report, "kept");
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(::chown(QFile::encodeName(report).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(report).constData(), 0444), 0);
    const cli_result r = run_cli(typical_args() << "--report" << report,
                                 {{}, [](QProcess& process) {
                                      process.setChildProcessModifier([] {
                                          if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                                              ::_exit(99);
                                      });
                                  }});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.toStdString(),
              "corvantis-cli: Could not save \"" + report.toStdString() + "\": Permission denied.\n");
    EXPECT_EQ(contents_of(report), "kept");
}

// The shell hands over the bytes of a name saved in Latin-1; the plan read and the report written are the
// files of those very bytes.
TEST(cli_saving, reads_and_writes_files_whose_names_are_not_utf8) {
    QTemporaryDir dir;
    const QByteArray plan_name = "caf\xe9.corvantis";
    const QByteArray report_name = "caf\xe9.pdf";
    {
        QFile plan(dir.filePath("utf8.corvantis"));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write(R"({"corvantis_plan": 1, "current_age": "40", "end_age": "65", "growth_percent": "7",
            "annual_contrib": "10,000", "starting_principal": "50,000", "lt_cap_gains_tax_percent": "15",
            "distribution_years": "25", "desired_annual_distribution_input": "40,000", "do_not_derisk": false})");
    }
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath("utf8.corvantis")).constData(),
                       (QFile::encodeName(dir.path()) + "/" + plan_name).constData()),
              0);
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec \"$0\" --plan \"$(printf 'caf\\351.corvantis')\" --report \"$(printf "
                                "'caf\\351.pdf')\""),
                 QStringLiteral(CORVANTIS_CLI)});
    ASSERT_TRUE(shell.waitForFinished(60'000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(run_cli(typical_args()).out, shell.readAllStandardOutput());
    struct stat status {};
    EXPECT_EQ(::stat((QFile::encodeName(dir.path()) + "/" + report_name).constData(), &status), 0)
        << "the report is not under the name given";
    EXPECT_NE(::stat((QFile::encodeName(dir.path()) + "/caf\uFFFD.pdf").constData(), &status), 0)
        << "the report was written under a name with U+FFFD";
}

} // namespace
} // namespace corvantis
