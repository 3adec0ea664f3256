// How corvantis-cli fails: the status a script sees, one line on standard error, nothing on standard output.
#include "cli_process.h"

#include "engine/validation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace corvantis {
namespace {

using namespace cli_testing;

// Returns a copy of the arguments with option and value pairs changed. An option already in the
// list has the element after it overwritten in place, so the command line does not carry it twice;
// a missing one is appended with its value. For {"--years", "0"} the element after "--years"
// becomes "0".
QStringList with(QStringList args, const QStringList& changes) {
    for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
        const qsizetype at = args.indexOf(changes[i]);
        if (at >= 0)
            args[at + 1] = changes[i + 1];
        else
            args << changes[i] << changes[i + 1];
    }
    return args;
}

// Builds what standard error holds for one message, prefix and newline included. Cases with a
// second line append it, as the comparison covers the entire stream.
std::string line(const char* message) {
    return std::string("corvantis-cli: ") + message + "\n";
}

// The checks are EXPECT, so a wrong status still shows the error text that came with it. Both
// streams are compared whole, which makes a stray extra line a failure.
void expect_failure(const cli_result& r, int status, const std::string& err) {
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.err.toStdString(), err);
    EXPECT_EQ(r.out.toStdString(), "");
}

struct error_case {
    const char* name;
    QStringList args;
    std::string err;
};

// The space before the closing parenthesis belongs to the raw string and separates the two
// sentences once the literals are joined. A typed option and a plan file are both held to this
// text.
const char* const growth_comma = R"(Assumed Growth (%): "7,5" is not a number. )"
                                 "Write decimals with a point (7.5) and thousands with commas (10,000).";

TEST(cli_errors, input_errors_give_the_forms_message_and_status_2) {
    const error_case cases[] = {
        // The form's order decides: the end age is tested before the growth is read.
        {"end age not above current age, growth not a number",
         with(typical_args(), {"--end-age", "40", "--growth", "abc"}), line(msg_end_age)},
        {"period of 0, desired not a number", with(typical_args(), {"--years", "0", "--desired", "x"}),
         line(msg_period)},
        // A text that does not convert is named with its option on a second line.
        {"decimal point in a year count", with(typical_args(), {"--years", "2.5"}),
         line(msg_invalid_numbers) + "--years: \"2.5\" is not a whole number\n"},
        {"decimal point in an age", with(typical_args(), {"--current-age", "40.0"}),
         line(msg_invalid_numbers) + "--current-age: \"40.0\" is not a whole number\n"},
        {"a word for an amount", with(typical_args(), {"--desired", "lots"}),
         line(msg_invalid_numbers) + "--desired: \"lots\" is not a number\n"},
        {"an empty growth", with(typical_args(), {"--growth", ""}),
         line(msg_invalid_numbers) + "--growth: \"\" is not a number\n"},
        {"no fields at all", {}, line(msg_invalid_numbers) + "Try 'corvantis-cli --help'.\n"},
        {"figures beyond a double", with(typical_args(), {"--growth", "1e300"}), line(msg_too_large)},
        {"decimal comma", with(typical_args(), {"--growth", "7,5"}),
         line(growth_comma) + "--growth: \"7,5\" is not a number\n"},
        {"comma in a whole number", with(typical_args(), {"--years", "2,5"}),
         line(R"(Desired Distribution Period (years): "2,5" is not a whole number. )"
              "Write thousands with commas (10,000).") +
             "--years: \"2,5\" is not a whole number\n"},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_failure(run_cli(c.args), 2, c.err);
    }
}

TEST(cli_errors, bad_options_give_one_line_and_status_2) {
    // The bad option is appended to a complete set of inputs, so missing inputs cannot be the
    // reason for the refusal. "--growth" lacks its value because it comes last on the line,
    // although an earlier "--growth" has one.
    const error_case cases[] = {
        {"unknown option", typical_args() << "--bogus", line("Unknown option 'bogus'.")},
        {"missing value", typical_args() << "--growth", line("Missing value after '--growth'.")},
        {"unknown format",
         typical_args() << "--format"
                        << "xml",
         line("unknown format 'xml'; use text, json or csv")},
        {"unknown schedule",
         typical_args() << "--format"
                        << "csv"
                        << "--schedule"
                        << "all",
         line("unknown schedule 'all'; use max or desired")},
        {"csv without a schedule",
         typical_args() << "--format"
                        << "csv",
         line("--format csv needs --schedule max or --schedule desired")},
        {"schedule without csv",
         typical_args() << "--schedule"
                        << "max",
         line("--schedule goes with --format csv")},
        {"stray argument", typical_args() << "plan.corvantis",
         line("unexpected argument 'plan.corvantis'; every input is given with an option")},
        {"both derisk flags",
         typical_args() << "--derisk"
                        << "--do-not-derisk",
         line("--do-not-derisk and --derisk contradict each other")},
        {"empty report name", typical_args() << "--report=", line("--report needs a file name")},
    };
    for (const error_case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_failure(run_cli(c.args), 2, c.err);
    }
}

TEST(cli_errors, an_unreadable_plan_gives_one_line_naming_it_and_status_2) {
    QTemporaryDir dir;
    const QString not_a_plan = dir.filePath(QStringLiteral("notes.corvantis"));
    QFile f(not_a_plan);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("shopping list\n");
    f.close();
    for (const QString& plan : {dir.filePath(QStringLiteral("missing.corvantis")), not_a_plan}) {
        SCOPED_TRACE(plan.toStdString());
        const cli_result r = run_cli(typical_args() << "--plan" << plan);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out.toStdString(), "");
        // The wording after the prefix is left open: the test holds the program to the prefix, a
        // single newline and the file's name.
        EXPECT_TRUE(r.err.startsWith("corvantis-cli: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QFileInfo(plan).fileName().toUtf8())) << r.err.toStdString();
    }
}

TEST(cli_errors, a_plan_is_read_by_the_same_comma_rule) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("comma.corvantis"));
    // The lambda has to return void, because ASSERT_TRUE leaves it with a bare return. Truncate
    // lets the second plan replace the first under the same path, and the file is closed, and so
    // flushed, when the lambda ends.
    const auto write_plan = [&path](const char* growth, const char* principal) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The figures are JSON strings holding what a user would type, so commas and blanks reach
        // the number reader. Giving arg both texts at once fills the two places in one pass.
        f.write(QStringLiteral(R"({"corvantis_plan": 1, "current_age": "40", "end_age": "65",
            "growth_percent": "%1", "annual_contrib": "10,000", "starting_principal": "%2",
            "lt_cap_gains_tax_percent": "15", "distribution_years": "25",
            "desired_annual_distribution_input": "40,000", "do_not_derisk": false})")
                    .arg(QLatin1String(growth), QLatin1String(principal))
                    .toUtf8());
    };
    write_plan("7,5", "50,000");
    // The growth comes from the file and not from an option, so the second line is the help hint
    // instead of "--growth" with its text.
    expect_failure(run_cli({"--plan", path}), 2, line(growth_comma) + "Try 'corvantis-cli --help'.\n");

    // Blanks around a number and several thousands groups are accepted: " 2,500,000 " must come
    // out as 2500000.
    write_plan("7.5", " 2,500,000 ");
    const cli_result grouped = run_cli({"--plan", path, "--format", "json"});
    EXPECT_EQ(grouped.status, 0) << grouped.err.toStdString();
    EXPECT_TRUE(grouped.out.contains("\"starting_principal\": 2500000")) << grouped.out.toStdString();
}

TEST(cli_errors, output_that_cannot_be_written_gives_status_1) {
    // /dev/full opens normally but fails writes with ENOSPC, which gives the reason in the
    // expected message. Status 1 sets this apart from the status 2 of bad input.
    const cli_result full_disk = run_cli(
        typical_args(), {{}, [](QProcess& p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); }});
    EXPECT_EQ(full_disk.status, 1);
    EXPECT_EQ(full_disk.err.toStdString(), line("cannot write the output: No space left on device"));

    // The modifier runs in the child after the fork and before the program is executed, so the
    // program starts without descriptor 1 while the test's own standard output stays open.
    const cli_result closed = run_cli(
        typical_args(), {{}, [](QProcess& p) { p.setChildProcessModifier([] { ::close(STDOUT_FILENO); }); }});
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err.toStdString(), line("cannot write the output: standard output is closed"));

    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("no such folder/plan.pdf"));
    const cli_result no_folder = run_cli(typical_args() << "--report" << report);
    EXPECT_EQ(no_folder.status, 1);
    // A report that fails also keeps the figures off standard output.
    EXPECT_EQ(no_folder.out.toStdString(), "");
    EXPECT_TRUE(no_folder.err.startsWith("corvantis-cli: ")) << no_folder.err.toStdString();
    EXPECT_EQ(no_folder.err.count('\n'), 1) << no_folder.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(report));
}

} // namespace
} // namespace corvantis
