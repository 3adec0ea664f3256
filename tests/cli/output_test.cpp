// What corvantis-cli writes on success: the three formats against files checked by hand, the JSON against the
// engine bit for bit, a plan with options over it, and the PDF report.
#include "cli_process.h"
#include "json_checks.h"
#include "pdf_reading.h"

#include "engine/validation.h"
#include "figures/metrics.h"
#include "figures/target_ages.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace corvantis {
namespace {

using namespace cli_testing;

// A user's form, as options; also read through the engine's own form reading for the expected figures.
struct form_case {
    const char* name;
    std::map<form_field, QString> fields;
    bool do_not_derisk = false;
};

QStringList args_of(const form_case& c) {
    QStringList args;
    for (const auto& [field, text] : c.fields)
        args << QStringLiteral("--") + QString::fromLatin1(facts_of(field).option) << text;
    if (c.do_not_derisk)
        args << QStringLiteral("--do-not-derisk");
    return args;
}

projection expected_projection(const form_case& c) {
    auto read = read_form([&c](form_field f) { return c.fields.at(f).toStdString(); },
                          [&c] { return c.do_not_derisk; });
    return compute_projection(std::get<projection_inputs>(read));
}

form_case typical() {
    return {"typical",
            {{form_field::current_age, "40"},
             {form_field::end_age, "65"},
             {form_field::growth, "7"},
             {form_field::annual_contrib, "10,000"},
             {form_field::starting_principal, "50,000"},
             {form_field::lt_tax, "15"},
             {form_field::distribution_years, "25"},
             {form_field::desired_distribution, "40,000"}}};
}

// Falling growth leaves gains at 0 and so every distribution untaxed; the desired amount is above
// the maximum, so the desired schedule runs out early; 50 is below the current age, so that row is N/A.
form_case running_short() {
    return {"running_short",
            {{form_field::current_age, "55"},
             {form_field::end_age, "60"},
             {form_field::growth, "-5"},
             {form_field::annual_contrib, "1,000"},
             {form_field::starting_principal, "200,000"},
             {form_field::lt_tax, "23.8"},
             {form_field::distribution_years, "10"},
             {form_field::desired_distribution, "30,000"}},
            true};
}

// Digits in every place of the fractions, and a long schedule.
form_case odd_fractions() {
    return {"odd_fractions",
            {{form_field::current_age, "33"},
             {form_field::end_age, "67"},
             {form_field::growth, "6.789"},
             {form_field::annual_contrib, "12,345.67"},
             {form_field::starting_principal, "98765.4321"},
             {form_field::lt_tax, "23.8"},
             {form_field::distribution_years, "300"},
             {form_field::desired_distribution, "55555.55"}}};
}

// The projection stays finite, but the account held on to age 85 passes the range of a double.
form_case target_age_overflow() {
    return {"target_age_overflow",
            {{form_field::current_age, "0"},
             {form_field::end_age, "1"},
             {form_field::growth, "1e6"},
             {form_field::annual_contrib, "0"},
             {form_field::starting_principal, "1"},
             {form_field::lt_tax, "15"},
             {form_field::distribution_years, "3"},
             {form_field::desired_distribution, "1"}}};
}

QByteArray golden(const QString& file) {
    QFile f(QStringLiteral(CORVANTIS_GOLDEN_DIR "/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

struct golden_format {
    const char* suffix;
    QStringList args;
};

// The golden files are the program's output, each checked by hand against the engine and the results window
// once; a change in any byte must be looked at again.
TEST(cli_output, matches_the_golden_files_in_every_format) {
    const golden_format formats[] = {
        {".txt", {}},
        {".json", {"--format", "json"}},
        {"-max.csv", {"--format", "csv", "--schedule", "max"}},
        {"-desired.csv", {"--format", "csv", "--schedule", "desired"}},
    };
    for (const form_case& c : {typical(), running_short()}) {
        for (const golden_format& format : formats) {
            const QString file = QString::fromLatin1(c.name) + QString::fromLatin1(format.suffix);
            SCOPED_TRACE(file.toStdString());
            const cli_result r = run_cli(args_of(c) + format.args);
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err.toStdString(), "");
            EXPECT_EQ(r.out.toStdString(), golden(file).toStdString());
        }
    }
}

TEST(cli_output, json_reads_back_as_the_engines_figures_bit_for_bit) {
    for (const form_case& c : {typical(), running_short(), odd_fractions(), target_age_overflow()}) {
        SCOPED_TRACE(c.name);
        const projection p = expected_projection(c);
        const cli_result r = run_cli(args_of(c) + QStringList{"--format", "json"});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();

        expect_keys(json, projection_keys, "top level");
        expect_projection_members(json, p);
    }
}

// The samples above reach each kind of target-age cell: an amount, N/A, and one beyond a double.
TEST(cli_output, samples_reach_every_kind_of_target_age_cell) {
    EXPECT_FALSE(target_age_values(expected_projection(running_short()))[0].gross_gains);
    EXPECT_FALSE(
        std::isfinite(*target_age_values(expected_projection(target_age_overflow()))[2].gross_gains));
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

struct plan_case {
    const char* name;
    QStringList options; // given with the plan
    QStringList alone;   // the same form given by options alone
};

TEST(cli_output, options_given_with_a_plan_override_its_fields) {
    QTemporaryDir dir;
    const QString plan = dir.filePath(QStringLiteral("saved.corvantis"));
    write_file(plan, R"({"corvantis_plan": 1, "current_age": "40", "end_age": "65", "growth_percent": "6",
        "annual_contrib": "10,000", "starting_principal": "50,000", "lt_cap_gains_tax_percent": "15",
        "distribution_years": "25", "desired_annual_distribution_input": "40,000", "do_not_derisk": true})");
    const QStringList rest = {"--current-age", "40",          "--end-age", "65",    "--contributions",
                              "10,000",        "--principal", "50,000",    "--tax", "15",
                              "--years",       "25",          "--desired", "40,000"};
    const plan_case cases[] = {
        {"the plan alone", {}, rest + QStringList{"--growth", "6", "--do-not-derisk"}},
        {"one field overridden",
         {"--growth", "7.5"},
         rest + QStringList{"--growth", "7.5", "--do-not-derisk"}},
        {"the check box overridden", {"--derisk"}, rest + QStringList{"--growth", "6"}},
    };
    for (const plan_case& c : cases) {
        SCOPED_TRACE(c.name);
        const cli_result with_plan = run_cli(QStringList{"--plan", plan, "--format", "json"} + c.options);
        const cli_result alone = run_cli(c.alone + QStringList{"--format", "json"});
        ASSERT_EQ(with_plan.status, 0) << with_plan.err.toStdString();
        ASSERT_EQ(alone.status, 0) << alone.err.toStdString();
        EXPECT_EQ(with_plan.out.toStdString(), alone.out.toStdString());
    }
}

TEST(cli_output, report_is_a_pdf_that_holds_the_headline_figures) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: install poppler-utils (scripts/setup does)";
    QTemporaryDir dir;
    const form_case c = typical();
    // No display and no platform chosen, as in a cron job.
    const cli_result r = run_cli(args_of(c) + QStringList{"--report", "plan.pdf"},
                                 {dir.path(), [](QProcess& process) {
                                      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                                      env.remove(QStringLiteral("QT_QPA_PLATFORM"));
                                      env.remove(QStringLiteral("DISPLAY"));
                                      env.remove(QStringLiteral("WAYLAND_DISPLAY"));
                                      process.setProcessEnvironment(env);
                                  }});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), golden(QStringLiteral("typical.txt")).toStdString());

    const QString pages = testing_support::run_poppler(
        pdftotext, {dir.filePath(QStringLiteral("plan.pdf")), QStringLiteral("-")});
    for (const metric_cell& cell : metric_cells(expected_projection(c)))
        EXPECT_TRUE(pages.contains(QString::fromStdString(cell.value))) << cell.label << " " << cell.value;
}

TEST(cli_output, help_names_every_option_and_version_names_the_release) {
    const cli_result help = run_cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err.toStdString(), "");
    for (const char* option : {"--current-age", "--end-age", "--growth", "--contributions", "--principal",
                               "--tax", "--years", "--desired", "--do-not-derisk", "--derisk", "--plan",
                               "--format", "--schedule", "--report", "--compare", "--inflation", "--version"})
        EXPECT_TRUE(help.out.contains(option)) << option;

    const cli_result version = run_cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.toStdString(), "corvantis-cli " CORVANTIS_VERSION "\n");
}

} // namespace
} // namespace corvantis
