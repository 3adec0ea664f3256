// corvantis-cli --compare and --inflation: each plan's JSON against the engine bit for bit, the outputs
// against files checked by hand, and every way a comparison is refused.
#include "cli_process.h"
#include "json_checks.h"

#include "engine/comparison.h"
#include "engine/plan_figures.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"
#include "figures/metrics.h"
#include "files/comparison_file.h"
#include "files/plan_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace corvantis {
namespace {

using namespace cli_testing;

// Keeps the texts as typed, in field order and without checking them, so it can also build plans
// that the form refuses.
plan plan_of(std::array<const char*, 8> texts, bool do_not_derisk = false) {
    plan saved;
    for (std::size_t i = 0; i < texts.size(); ++i)
        saved.fields[i] = QString::fromUtf8(texts[i]);
    saved.do_not_derisk = do_not_derisk;
    return saved;
}

// The typical form; the same two years later with more saved and Do Not Derisk; and a desired amount
// that runs out in 15 years, under a name that a spreadsheet would run as a formula.
const std::vector<std::pair<QString, plan>> three_plans{
    {"typical", plan_of({"40", "65", "7", "10,000", "50,000", "15", "25", "40,000"})},
    {"retire-67", plan_of({"40", "67", "7", "12,000", "50,000", "15", "25", "40,000"}, true)},
    {"=spend more", plan_of({"40", "65", "7", "10,000", "50,000", "15", "25", "90,000"})},
};

// Writes each plan as NAME.corvantis; returns the paths in order.
QStringList write_plans(const QTemporaryDir& dir, const std::vector<std::pair<QString, plan>>& plans) {
    // The order matters: tests take paths[0] as the first plan and pair the rest with three_plans
    // by index.
    QStringList paths;
    for (const auto& [name, saved] : plans) {
        paths << dir.filePath(name + QStringLiteral(".corvantis"));
        // An empty string is the writer's sign of success; anything else is printed as the
        // failure.
        EXPECT_EQ(write_plan_file(paths.back(), saved), QString());
    }
    return paths;
}

// Works out the expected figures in this process by reading the texts as a form would be read. The
// plan must be a valid one: for a refused plan, std::get throws because the result holds no
// inputs.
projection projection_of(const plan& saved) {
    const auto read =
        read_form([&saved](form_field f) { return saved.fields[static_cast<std::size_t>(f)].toStdString(); },
                  [&saved] { return saved.do_not_derisk; });
    return compute_projection(std::get<projection_inputs>(read));
}

// Takes only a clean success: status 0 and nothing on standard error. Output that does not parse
// is reported and gives an empty object, so the caller's checks on members then fail without a
// crash.
QJsonObject json_of(const cli_result& r) {
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.toStdString(), "");
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json;
}

// The first plan is the baseline and comes before the plan compared with it; swapping them would
// change which way the difference is taken. Amounts are compared bit for bit, with no tolerance.
void expect_differences(const QJsonObject& entry, const headline_figures& first, const headline_figures& plan,
                        const std::string& where) {
    for (const figure_facts& facts : plan_figures)
        expect_bits(entry[QLatin1String(facts.key)], figure_difference_of(facts.figure, first, plan).amount,
                    where + "." + facts.key);
}

// Follows the figure table, so a figure added there is at once expected in the JSON.
QStringList difference_keys(bool deflated) {
    QStringList keys{"name"};
    for (const figure_facts& facts : plan_figures)
        keys << QLatin1String(facts.key);
    if (deflated)
        keys << QStringLiteral("todays_dollars");
    return keys;
}

TEST(cli_compare, json_holds_each_plans_projection_and_its_differences_bit_for_bit) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    // Both rates are exact in binary and short enough for QString::number, which keeps six
    // significant digits. The child process therefore reads the very double used for the expected
    // values, without which a bit for bit comparison could not hold.
    for (const std::optional<double> inflation :
         {std::optional<double>{}, std::optional<double>{2.5}, std::optional<double>{-3.75}}) {
        SCOPED_TRACE(inflation ? std::to_string(*inflation) : "nominal");
        QStringList args = QStringList{"--compare", "--format", "json"} + paths;
        if (inflation)
            args << "--inflation" << QString::number(*inflation);
        const QJsonObject json = json_of(run_cli(args));
        expect_keys(json, {"plans", "differences"}, "top level");
        const QJsonArray plans = json["plans"].toArray();
        const QJsonArray differences = json["differences"].toArray();
        ASSERT_EQ(plans.size(), 3);
        // The first plan has no entry of its own, so three plans give two differences.
        ASSERT_EQ(differences.size(), 2);
        const projection first = projection_of(three_plans[0].second);
        for (qsizetype i = 0; i < plans.size(); ++i) {
            const auto& [name, saved] = three_plans[static_cast<std::size_t>(i)];
            SCOPED_TRACE(name.toStdString());
            const projection p = projection_of(saved);
            const QJsonObject object = plans[i].toObject();
            // The today's dollars member may appear only when a rate was given, so its presence in
            // the nominal run fails as well.
            expect_keys(object,
                        projection_keys + QStringList{"name"} +
                            (inflation ? QStringList{"todays_dollars"} : QStringList{}),
                        "plan");
            // The name is the file name without its extension, and JSON carries it unchanged even
            // where it begins with an equals sign.
            EXPECT_EQ(object["name"].toString(), name);
            expect_projection_members(object, p);
            if (inflation)
                expect_todays_dollars(object["todays_dollars"].toObject(), in_todays_dollars(p, *inflation),
                                      *inflation);
            // The baseline is not compared with itself.
            if (i == 0)
                continue;
            // Entries are shifted by one against the plans: plan 1 is found at entry 0 and plan 2
            // at entry 1.
            const QJsonObject entry = differences[i - 1].toObject();
            expect_keys(entry, difference_keys(inflation.has_value()), "differences");
            EXPECT_EQ(entry["name"].toString(), name);
            expect_differences(entry, first, p, "differences");
            // Each plan is deflated first and the difference taken afterwards, both from figures
            // in today's dollars.
            if (inflation)
                expect_differences(entry["todays_dollars"].toObject(), in_todays_dollars(first, *inflation),
                                   in_todays_dollars(p, *inflation), "differences.todays_dollars");
        }
    }
}

TEST(cli_inflation, a_single_plans_json_adds_its_figures_in_todays_dollars) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    for (const auto& [name, saved] : three_plans) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name + QStringLiteral(".corvantis"));
        const QJsonObject json = json_of(run_cli({"--plan", path, "--format", "json", "--inflation", "2.5"}));
        const projection p = projection_of(saved);
        // Without a comparison the plan carries no name member, unlike the entries under plans.
        expect_keys(json, projection_keys + QStringList{"todays_dollars"}, "top level");
        expect_projection_members(json, p);
        expect_todays_dollars(json["todays_dollars"].toObject(), in_todays_dollars(p, 2.5), 2.5);
    }
}

// At 0 % the deflated figures are the nominal ones, so the text differs from the plain one by its first line.
TEST(cli_inflation, text_says_so_in_its_first_line_then_shows_the_deflated_figures) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    const cli_result plain = run_cli({"--plan", paths[0]});
    const cli_result at_zero = run_cli({"--plan", paths[0], "--inflation", "0"});
    EXPECT_EQ(at_zero.out.toStdString(),
              "Money figures in today's dollars at 0 % inflation.\n" + plain.out.toStdString());

    const cli_result deflated = run_cli({"--plan", paths[0], "--inflation", "2.5"});
    std::string expected = "Money figures in today's dollars at 2.5 % inflation.\n";
    // The expected text is put together from the same cell and outcome functions, but fed with a
    // deflated projection. What this pins down is that the deflated figures reach each line, in
    // the right order and under the right label.
    const projection in_todays = in_todays_dollars(projection_of(three_plans[0].second), 2.5);
    for (const metric_cell& cell : metric_cells(in_todays))
        expected += cell.label + " " + cell.value + "\n";
    // The balance left is deflated with the rest; the desired amount is the one typed.
    expected += desired_outcome_line(in_todays) + "\n";
    EXPECT_EQ(deflated.out.toStdString(), expected);
}

// A file that cannot be opened is recorded as a failure and read as empty. EXPECT is used because
// an ASSERT cannot leave a function that returns a value.
QByteArray golden(const QString& file) {
    QFile f(QStringLiteral(CORVANTIS_GOLDEN_DIR "/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

// The golden files are the program's output, each checked by hand once against the engine's figures; a
// change in any byte must be looked at again.
TEST(cli_compare, matches_the_golden_files) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    // Pairs each stored file with the options that produce it. The runs all use three_plans in the
    // same order, so a change to those plans calls for new files too.
    const std::pair<const char*, QStringList> outputs[] = {
        {"compare.txt", {}},
        {"compare-2.5.txt", {"--inflation", "2.5"}},
        {"compare.csv", {"--format", "csv"}},
        {"compare-2.5.csv", {"--format", "csv", "--inflation", "2.5"}},
    };
    for (const auto& [file, args] : outputs) {
        SCOPED_TRACE(file);
        // The options come after the paths here, so this also covers options that follow the plan
        // files.
        const cli_result r = run_cli(QStringList{"--compare"} + paths + args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err.toStdString(), "");
        EXPECT_EQ(r.out.toStdString(), golden(QString::fromLatin1(file)).toStdString());
    }
}

// The form that an error takes on standard error: the program's name, the message and one line
// end. Comparing with it in full also rules out a second line.
std::string line(const QString& message) {
    return "corvantis-cli: " + message.toStdString() + "\n";
}

// A comparison saved by Compare Plans stands for its plans, named as the window named them, beside plan files
// or alone; its plans count toward the six, and a plan it holds is refused by its name.
TEST(cli_compare, a_comparison_file_stands_for_its_plans) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    comparison saved;
    for (const auto& [name, texts] : three_plans)
        saved.plans.push_back({name, texts});
    const QString both = dir.filePath(QStringLiteral("both.corvantis-comparison"));
    // Cuts the saved comparison to its first two plans; with paths[2] beside it, the mixed run
    // below has the same three plans in the same order as the run from files.
    saved.plans.resize(2);
    ASSERT_EQ(write_comparison_file(both, saved), QString());
    const cli_result from_files = run_cli(QStringList{"--compare"} + paths + QStringList{"--format", "csv"});
    const cli_result mixed = run_cli({"--compare", both, paths[2], "--format", "csv"});
    EXPECT_EQ(mixed.status, 0);
    // The CSV must be identical, which also shows that the names held in the comparison match
    // those taken from file names.
    EXPECT_EQ(mixed.out.toStdString(), from_files.out.toStdString());

    saved.plans.resize(1);
    const QString one = dir.filePath(QStringLiteral("one.corvantis-comparison"));
    ASSERT_EQ(write_comparison_file(one, saved), QString());
    // The message says plans here, where a run given only plan files says plan files. The two
    // wordings are separate cases and both are checked.
    EXPECT_EQ(run_cli({"--compare", one}).err.toStdString(),
              line("--compare takes two to six plans; 1 given"));
    // Plans are counted, not arguments: 2 + 2 + 2 + 1 = 7 from four arguments. The same file given
    // again counts again.
    EXPECT_EQ(run_cli(QStringList{"--compare", both, both, both, paths[0]}).err.toStdString(),
              line("--compare takes two to six plans; 7 given"));

    // The second plan ends at 30 with a current age of 40, so it is refused. The first is valid,
    // so the message has to point at the right plan inside the file.
    saved.plans = {{"typical", three_plans[0].second},
                   {"too late", plan_of({"40", "30", "7", "0", "1", "15", "25", "1"})}};
    const QString late = dir.filePath(QStringLiteral("late.corvantis-comparison"));
    ASSERT_EQ(write_comparison_file(late, saved), QString());
    EXPECT_EQ(run_cli({"--compare", late}).err.toStdString(),
              line(QStringLiteral("\"%1\", plan \"too late\": %2").arg(late, QLatin1String(msg_end_age))));
}

// The shell hands over the bytes of a name saved in Latin-1: the plan is read, and its name is valid UTF-8
// with U+FFFD for the byte that is no character.
TEST(cli_compare, names_a_plan_whose_file_name_is_not_utf8) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    // Renames through the raw C call, because the new name holds the single byte E9, which is not
    // valid UTF-8 and could not pass through a QString unchanged.
    ASSERT_EQ(::rename(QFile::encodeName(paths[0]).constData(),
                       (QFile::encodeName(dir.path()) + "/caf\xe9.corvantis").constData()),
              0);
    QProcess shell;
    // The script names the plans relative to this directory, which spares it the full path.
    shell.setWorkingDirectory(dir.path());
    // QProcess takes its arguments as QString, so the odd byte is made inside the shell: printf
    // turns octal 351, which is 3 * 64 + 5 * 8 + 1 = 233 or hex E9, into that byte. The program's
    // path arrives as $0, the first argument after the script. With exec the program replaces the
    // shell, so the exit code read below is its own.
    shell.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" --compare \"$(printf 'caf\\351.corvantis')\" retire-67.corvantis "
                        "--format json"),
         QStringLiteral(CORVANTIS_CLI)});
    ASSERT_TRUE(shell.waitForFinished(60'000));
    // Packs the shell's results into a cli_result in the order status, output, errors, so that
    // json_of can check them as for any other run.
    const QJsonObject json =
        json_of({shell.exitCode(), shell.readAllStandardOutput(), shell.readAllStandardError()});
    EXPECT_EQ(json["plans"][0]["name"].toString(), QStringLiteral("caf\uFFFD"));
    EXPECT_EQ(json["differences"][0]["name"].toString(), QStringLiteral("retire-67"));
}

struct refusal_case {
    const char* name;
    QStringList args; // PLANS stands for the three plans' paths
    std::string err;
};

TEST(cli_compare, refusals_give_one_line_and_status_2_and_nothing_on_standard_output) {
    QTemporaryDir dir;
    const QStringList paths = write_plans(dir, three_plans);
    // Repeats the three files to reach 3 + 3 + 1 = 7 plans, one over the limit.
    const QStringList seven = paths + paths + paths.mid(0, 1);
    const QString refused_path = dir.filePath(QStringLiteral("late.corvantis"));
    // An end age of 30 below a current age of 40 can be saved to a file, since the writer accepts
    // the texts; the refusal has to come when the plan is read for the comparison.
    ASSERT_EQ(write_plan_file(refused_path, plan_of({"40", "30", "7", "0", "1", "15", "25", "1"})),
              QString());
    // A dollar of 1,100 years ago is beyond a double in today's dollars at -50 %.
    const QString ancient_path = dir.filePath(QStringLiteral("ancient.corvantis"));
    // At -50 % a year each year back doubles an amount, so 1,100 years multiply it by 2 to the
    // power 1100, while a double ends just below 2 to the power 1024.
    ASSERT_EQ(write_plan_file(ancient_path, plan_of({"0", "1100", "0", "0", "1", "15", "1", "1"})),
              QString());
    const QString missing = dir.filePath(QStringLiteral("missing.corvantis"));
    // Starts from a comparison that is valid by itself, so the option added is the only reason for
    // the refusal.
    const auto compare = [&paths](const QStringList& more) {
        return QStringList{"--compare"} + paths + more;
    };
    // The rates 50.5 and -50.01 lie just outside the range, while -50 is allowed as a rate and is
    // refused only for what it does to the ancient plan. A message about one plan of a comparison
    // begins with its quoted path; the same message for a single plan goes without it.
    const refusal_case cases[] = {
        {"one plan", {"--compare", paths[0]}, line("--compare takes two to six plan files; 1 given")},
        {"seven plans", QStringList{"--compare"} + seven,
         line("--compare takes two to six plan files; 7 given")},
        {"a field option", compare({"--growth", "5"}), line("--growth cannot be combined with --compare")},
        {"a plan option", compare({"--plan", paths[0]}), line("--plan cannot be combined with --compare")},
        {"derisk", compare({"--derisk"}), line("--derisk cannot be combined with --compare")},
        {"a schedule", compare({"--format", "csv", "--schedule", "max"}),
         line("--schedule cannot be combined with --compare")},
        {"a report", compare({"--report", "plans.pdf"}), line("--report cannot be combined with --compare")},
        {"inflation above 50", compare({"--inflation", "50.5"}),
         line(QString::fromStdString(msg_inflation_range()))},
        {"inflation below -50",
         {"--plan", paths[0], "--inflation", "-50.01"},
         line(QString::fromStdString(msg_inflation_range()))},
        {"inflation not a number", compare({"--inflation", "nan"}),
         line("Inflation (%): \"nan\" is not a number.")},
        {"inflation with a decimal comma", compare({"--inflation", "2,5"}),
         line("Inflation (%): \"2,5\" is not a number.")},
        {"inflation with a schedule",
         {"--plan", paths[0], "--format", "csv", "--schedule", "max", "--inflation", "2"},
         line("--inflation goes with --format text or json, or with --compare or --vary")},
        {"inflation with a report",
         {"--plan", paths[0], "--report", "plan.pdf", "--inflation", "2"},
         line("--inflation cannot be combined with --report")},
        {"a plan the form refuses",
         {"--compare", paths[0], refused_path},
         line(QStringLiteral("\"%1\": %2").arg(refused_path, QLatin1String(msg_end_age)))},
        {"a plan beyond a double in todays dollars",
         {"--compare", paths[0], ancient_path, "--inflation", "-50"},
         line(QStringLiteral("\"%1\": %2").arg(ancient_path, QLatin1String(msg_todays_dollars_too_large)))},
        {"a single plan beyond a double in todays dollars",
         {"--plan", ancient_path, "--inflation", "-50"},
         line(QLatin1String(msg_todays_dollars_too_large))},
        {"a missing plan",
         {"--compare", missing, paths[0]},
         line(QStringLiteral("Could not open \"%1\": No such file or directory.").arg(missing))},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        const cli_result r = run_cli(c.args);
        // Status 2 also tells a refusal from a crash or a timeout, which run_cli reports as -1.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.toStdString(), c.err);
        // Nothing may be printed before the refusal, so a script that saves the output is not left
        // with half a result.
        EXPECT_EQ(r.out.toStdString(), "");
    }
}

} // namespace
} // namespace corvantis
