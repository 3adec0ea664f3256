// corvantis [PLAN], --help and --version: read before any window system is touched.
#include "app/command_line.h"
#include "files/native_path.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace corvantis {
namespace {

// The status of -1 stands for a run without a normal end; no expected status equals it, so such a
// run fails its test.
struct run_result {
    int status = -1;
    QString out;
    QString err;
};

// The program where no window system can start: no display, and a platform that needs one.
run_result run_without_display(const QStringList& args) {
    // Should the program try to start a window system here, xcb would find no display and Qt would
    // abort, which is not a normal exit.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(CORVANTIS_PROGRAM), args);
    // Also false when the program could not be started, or is still running after 60 seconds.
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(command_line, help_version_and_wrong_options_need_no_display) {
    const run_result help = run_without_display({"--help"});
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: ")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("[plan]"));
    EXPECT_FALSE(help.out.contains("platform")) << "Qt's own options are let through, not offered";

    const run_result version = run_without_display({"--version"});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, "corvantis " CORVANTIS_VERSION "\n");

    struct refused {
        QStringList args;
        const char* err;
    };
    const refused cases[] = {
        {{"--bogus"}, "corvantis: Unknown option 'bogus'.\n"},
        {{"a.corvantis", "b.corvantis"}, "corvantis: one plan file at most, not 2\n"},
    };
    // Refusals go to standard error alone, with status 2, and leave standard output empty for
    // whoever reads it through a pipe.
    for (const refused& c : cases) {
        const run_result r = run_without_display(c.args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Qt's own options are still the application object's to take.
    EXPECT_EQ(run_without_display({"-platform", "offscreen", "--version"}).status, 0);
}

TEST(command_line, keeps_the_bytes_of_a_plan_name_that_is_not_utf8) {
    char program[] = "corvantis";
    // A lone byte e9 followed by a point is not valid UTF-8, so a plain fromUtf8 would replace it
    // and the name would no longer match the file's.
    char plan[] = "/tmp/caf\xe9.corvantis";
    char* argv[] = {program, plan, nullptr};
    const QString path = plan_from_command_line(2, argv);
    EXPECT_EQ(native_path(path), QByteArray(plan));
    // The count decides, not the array: the plan is still in argv, but with a count of 1 the path
    // is empty.
    EXPECT_EQ(plan_from_command_line(1, argv), "");
}

} // namespace
} // namespace corvantis

// QProcess needs an application object; nothing here draws.
int main(int argc, char** argv) {
    // Runs first so that GoogleTest takes its own flags out of argv before Qt reads it.
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
