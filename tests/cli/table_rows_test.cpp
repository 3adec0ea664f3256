// Each row of the field table and of the figure table, walked through every surface corvantis-cli shows it
// on: a row added to a table and missed by a surface fails here under its own key.
#include "cli_process.h"
#include "engine/format.h"
#include "engine/todays_dollars.h"
#include "files/plan_file.h"
#include "json_checks.h"
#include "pdf_reading.h"
#include "table_rows.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace corvantis {
namespace {

using cli_testing::csv_number;
using cli_testing::expect_bits;
using cli_testing::json_of;
using cli_testing::run_cli;
using cli_testing::typical_args;

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The inputs of a run, read back from its JSON through the members the table names.
projection_inputs inputs_of(const QJsonObject& json) {
    projection_inputs in;
    const QJsonObject inputs = json["inputs"].toObject();
    for (const field_facts& f : form_fields) {
        if (f.whole)
            in.*f.whole = inputs[qs(f.key)].toInteger();
        else
            in.*f.real = inputs[qs(f.key)].toDouble();
    }
    return in;
}

// Read once the test runs, when the application object that runs the program exists.
const projection_inputs& typical_inputs() {
    static const projection_inputs read = inputs_of(json_of(typical_args()));
    return read;
}

// The typical plan with one field one higher, as the form would show it: every field still accepts that.
struct changed_plan {
    projection_inputs in = typical_inputs();
    QString text;
    QStringList args;
};

changed_plan one_higher(const field_facts& facts) {
    changed_plan c;
    if (facts.whole)
        c.text = qs(format_whole(++(c.in.*facts.whole)));
    else
        c.text = qs(format_shortest(++(c.in.*facts.real)));
    c.args = typical_args();
    const auto at = c.args.indexOf(QStringLiteral("--") + qs(facts.option));
    EXPECT_GE(at, 0) << "the typical arguments give --" << facts.option;
    c.args[at + 1] = c.text;
    return c;
}

plan plan_of(const projection_inputs& in) {
    plan saved;
    for (const field_facts& f : form_fields)
        saved.fields[static_cast<std::size_t>(f.field)] = qs(input_text(in, f.field));
    return saved;
}

class table_rows : public testing::Test {
  protected:
    QString file(const QString& name) const { return dir_.filePath(name); }

    QString saved(const QString& name, const QByteArray& bytes) const {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        return file(name);
    }

    // The row of a comparison CSV of these plans named by the key: its label, then a cell for each plan.
    QList<QByteArray> compare_csv_row(const QStringList& plans, const char* key) const {
        const cli_testing::cli_result r =
            run_cli(QStringList{"--compare"} + plans + QStringList{"--format", "csv"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        for (const QByteArray& line : r.out.split('\n')) {
            QList<QByteArray> cells = line.split(',');
            if (cells.size() > 1 && cells.front() == key)
                return cells.mid(1);
        }
        return {};
    }

    QTemporaryDir dir_;
};

class field_rows : public table_rows, public testing::WithParamInterface<field_facts> {};

TEST_P(field_rows, reach_the_option_the_plan_file_the_json_the_csv_the_report_and_the_grid) {
    const field_facts& facts = GetParam();
    const projection_inputs& typical = typical_inputs();
    const changed_plan c = one_higher(facts);
    const auto expect_read = [&](const QJsonObject& json, const char* surface) {
        const QJsonValue value = json["inputs"][qs(facts.key)];
        if (facts.whole)
            cli_testing::expect_integer(value, c.in.*facts.whole, surface);
        else
            expect_bits(value, c.in.*facts.real, surface);
    };

    expect_read(json_of(c.args), "--option, read back from the JSON inputs");

    const QString plan_path = saved("changed.corvantis", plan_json(plan_of(c.in)));
    expect_read(json_of({"--plan", plan_path}), "a plan file's key");
    QJsonObject without = QJsonDocument::fromJson(plan_json(plan_of(c.in))).object();
    without.remove(qs(facts.key));
    const cli_testing::cli_result refused =
        run_cli({"--plan", saved("without.corvantis", QJsonDocument(without).toJson())});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QByteArray("has no \"") + facts.key + "\" key."))
        << refused.err.toStdString();

    const QString typical_path = saved("typical.corvantis", plan_json(plan_of(typical)));
    const QList<QByteArray> row = compare_csv_row({typical_path, plan_path}, facts.key);
    ASSERT_EQ(row.size(), 3) << "the comparison CSV's row";
    EXPECT_EQ(row[0], facts.label);
    EXPECT_EQ(csv_number(row[1]), input_value(typical, facts.field));
    EXPECT_EQ(csv_number(row[2]), input_value(c.in, facts.field));

    const cli_testing::cli_result report = run_cli(c.args + QStringList{"--report", file("plan.pdf")});
    ASSERT_EQ(report.status, 0) << report.err.toStdString();
    const QString first_page =
        testing_support::collapsed(testing_support::read_pdf(file("plan.pdf")).pages.value(0));
    EXPECT_TRUE(first_page.contains(qs(field_accessible_name(facts.field)) + ' ' +
                                    qs(input_display_text(c.in, facts.field))))
        << "the report's inputs";

    const QJsonObject grid = json_of(
        typical_args() + QStringList{"--vary", qs(facts.option) + '=' + c.text + ':' + c.text + ":1"});
    EXPECT_EQ(grid["rows"]["field"].toString(), qs(facts.key)) << "a grid axis";
    EXPECT_EQ(grid["rows"]["values"].toArray(), QJsonArray{c.text});
}

INSTANTIATE_TEST_SUITE_P(form_fields, field_rows, testing::ValuesIn(form_fields),
                         [](const auto& info) { return std::string(info.param.key); });

class figure_rows : public table_rows, public testing::WithParamInterface<figure_facts> {};

TEST_P(figure_rows, reach_the_json_todays_dollars_the_compare_columns_and_the_grid) {
    const figure_facts& facts = GetParam();
    const projection_inputs& typical = typical_inputs();
    const projection nominal = compute_projection(typical);
    const double value = figure_value(nominal, facts.figure);

    const QJsonObject json = json_of(typical_args() + QStringList{"--inflation", "2.5"});
    expect_bits(json[qs(facts.key)], value, "the JSON figures");
    const QJsonObject deflated = json["todays_dollars"].toObject();
    if (facts.unit == figure_unit::money)
        expect_bits(deflated[qs(facts.key)], figure_value(in_todays_dollars(nominal, 2.5), facts.figure),
                    "the JSON figures in today's dollars");
    else
        EXPECT_FALSE(deflated.contains(qs(facts.key))) << "a count is not repeated in today's dollars";

    const QString typical_path = saved("typical.corvantis", plan_json(plan_of(typical)));
    const QString again_path = saved("again.corvantis", plan_json(plan_of(typical)));
    const QList<QByteArray> row = compare_csv_row({typical_path, again_path}, facts.key);
    ASSERT_EQ(row.size(), 3) << "the comparison CSV's row";
    EXPECT_EQ(row[0], facts.label);
    EXPECT_EQ(csv_number(row[1]), value);

    const cli_testing::cli_result text = run_cli({"--compare", typical_path, again_path});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains('\n' + QByteArray(facts.label) + "  ")) << "the compare table's row";

    const QJsonObject grid =
        json_of(typical_args() + QStringList{"--figure", qs(facts.key), "--vary", "growth=7:7:1"});
    EXPECT_EQ(grid["figure"].toString(), qs(facts.key)) << "--figure";
    expect_bits(grid["cells"][0][0], value, "the grid's one cell");
}

INSTANTIATE_TEST_SUITE_P(plan_figures, figure_rows, testing::ValuesIn(plan_figures),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace corvantis
