// corvantis-cli --vary: every cell against the single-plan path bit for bit, the shapes of its JSON and CSV,
// its refusals, and the text table against a file checked by hand.
#include "cli_process.h"
#include "json_checks.h"

#include "cli/grid_output.h"
#include "cli/grid_run.h"
#include "engine/calculation.h"
#include "engine/form_fields.h"
#include "engine/headline.h"
#include "engine/plan_figures.h"
#include "engine/sensitivity_grid.h"
#include "engine/todays_dollars.h"
#include "figures/grid_texts.h"
#include "files/grid_csv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace corvantis {
namespace {

using namespace cli_testing;

// Current Age 40, so End Ages 38 to 40 are refused.
const QStringList two_axes{"--vary", "end-age=38:44:1", "--vary", "growth=-1:1:0.25"};

// The figure of the plan these arguments type, as a single run computes it: the whole projection, and with a
// rate the whole projection in today's dollars, refused when any of its figures leaves the double range.
std::variant<double, std::string> single_run_figure(const QStringList& args, plan_figure figure,
                                                    std::optional<double> inflation_percent = std::nullopt) {
    // Reads a field's text as the element after its option. The option must be in the list:
    // indexOf gives -1 for a missing one, and the lookup would then return element 0.
    const auto text_of = [&args](form_field field) {
        return args[args.indexOf(QStringLiteral("--") + facts_of(field).option) + 1].toStdString();
    };
    auto calculated = run_calculation(text_of, [] { return false; });
    // The refusal text is returned as it is, because the caller compares it with the "error" text
    // of the grid's cell.
    if (const auto* refused = std::get_if<std::string>(&calculated))
        return *refused;
    // The reference points into the projection owned by the shared pointer in calculated, which
    // has to stay alive until the figure is read.
    const projection& p = *std::get<std::shared_ptr<const projection>>(calculated);
    if (!inflation_percent)
        return figure_value(p, figure);
    // Deflating comes after the nominal run, so a plan refused on its own account keeps that
    // message even when a rate is given.
    const projection deflated = in_todays_dollars(p, *inflation_percent);
    if (!all_figures_finite(deflated))
        return std::string(msg_todays_dollars_too_large);
    return figure_value(deflated, figure);
}

// Works on a copy, so one base list can serve many plans. The option must already be present: with
// an index of -1 the assignment would overwrite the first element instead of adding anything.
QStringList with_value(QStringList args, form_field field, const QString& text) {
    args[args.indexOf(QStringLiteral("--") + facts_of(field).option) + 1] = text;
    return args;
}

// Every cell of the grid these arguments ask for, against a single run of its plan; rows vary the End Age and
// columns the growth.
void expect_single_runs(const QStringList& grid_args, plan_figure figure,
                        std::optional<double> inflation_percent) {
    // The axis values are taken from the grid's own JSON as text and typed again into single
    // plans. Both paths therefore start from the same characters, and a difference in a cell comes
    // from the computation or the output.
    const QJsonObject json = json_of(grid_args);
    EXPECT_EQ(json["figure"].toString().toStdString(), facts_of(figure).key);
    const QJsonObject rows = json["rows"].toObject();
    const QJsonObject columns = json["columns"].toObject();
    // The loop below types the row value as End Age and the column value as growth, so the axes
    // must be these two fields in this order.
    EXPECT_EQ(rows["field"].toString(), "end_age");
    EXPECT_EQ(columns["field"].toString(), "growth_percent");
    const QJsonArray cells = json["cells"].toArray();
    // The sizes are asserted, not just expected, because the loops index the values and the cells
    // together.
    ASSERT_EQ(cells.size(), rows["values"].toArray().size());
    for (qsizetype row = 0; row < cells.size(); ++row) {
        ASSERT_EQ(cells[row].toArray().size(), columns["values"].toArray().size());
        for (qsizetype column = 0; column < cells[row].toArray().size(); ++column) {
            SCOPED_TRACE("cell " + std::to_string(row) + ", " + std::to_string(column));
            QStringList plan =
                with_value(typical_args(), form_field::end_age, rows["values"][row].toString());
            plan = with_value(plan, form_field::growth, columns["values"][column].toString());
            const auto expected = single_run_figure(plan, figure, inflation_percent);
            const QJsonValue cell = cells[row][column];
            // A refused plan's cell is an object with "error" as its sole key. End Age 38 with
            // Current Age 40, for example, must carry the message a single run gives. Comparing
            // the whole object also catches an extra key.
            if (const auto* message = std::get_if<std::string>(&expected)) {
                EXPECT_EQ(cell.toObject(), QJsonObject({{"error", QString::fromStdString(*message)}}));
                continue;
            }
            ASSERT_TRUE(cell.isDouble());
            // Comparing bits is stricter than ==, which takes 0.0 and -0.0 for equal. It also
            // requires the JSON text to carry enough digits to read back as the same double.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(cell.toDouble()),
                      std::bit_cast<std::uint64_t>(std::get<double>(expected)));
        }
    }
}

TEST(cli_grid, json_cells_are_the_single_runs_figures_bit_for_bit) {
    // Each figure gets its own grid of 7 End Ages by 9 growths, 63 cells. The rows for 38, 39 and
    // 40 are refused, which leaves 4 x 9 = 36 computed cells.
    for (const figure_facts& figure : plan_figures) {
        SCOPED_TRACE(figure.key);
        const QStringList args = typical_args() + two_axes + QStringList{"--figure", figure.key};
        const QJsonObject json = json_of(args);
        // Refused End Ages keep their place on the axis, so row numbers still match the range as
        // typed.
        EXPECT_EQ(json["rows"]["values"].toArray(), QJsonArray({"38", "39", "40", "41", "42", "43", "44"}));
        EXPECT_EQ(json["columns"]["values"].toArray(),
                  QJsonArray({"-1", "-0.75", "-0.5", "-0.25", "0", "0.25", "0.5", "0.75", "1"}));
        expect_single_runs(args, figure.figure, std::nullopt);
    }
}

TEST(cli_grid, json_cells_in_todays_dollars_are_the_single_runs_bit_for_bit) {
    // The rate goes to the program as the text "2.5" and to the single run as the double 2.5. The
    // extra grid after the loop has End Ages 1000 to 1200, which from Current Age 40 means 960 to
    // 1160 years of growth.
    for (const figure_facts& figure : plan_figures) {
        SCOPED_TRACE(figure.key);
        expect_single_runs(typical_args() + two_axes +
                               QStringList{"--figure", figure.key, "--inflation", "2.5"},
                           figure.figure, 2.5);
    }
    // Halving money's value every year: past about 1,075 years the deflator leaves the double range.
    expect_single_runs(typical_args() + QStringList{"--vary", "end-age=1000:1200:50", "--vary",
                                                    "growth=0:1:1", "--inflation", "-50"},
                       plan_figure::max_annual_distribution, -50.0);
}

TEST(cli_grid, a_deflated_cell_is_what_a_single_run_shows_in_todays_dollars) {
    const QStringList plan = with_value(typical_args(), form_field::growth, "6.5");
    // The reference here is the program's own single-plan JSON, not the calculation called inside
    // the test, so the two output paths are compared with each other.
    const QJsonObject single = json_of(plan + QStringList{"--inflation", "2.5"});
    const QJsonObject grid =
        json_of(typical_args() + QStringList{"--vary", "growth=6:7:0.5", "--inflation", "2.5"});
    // The range 6:7:0.5 gives the rows 6, 6.5 and 7, so row 1 is the plan typed above; with one
    // axis its cell is in column 0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(grid["cells"][1][0].toDouble()),
              std::bit_cast<std::uint64_t>(single["todays_dollars"]["max_annual_distribution"].toDouble()));
}

TEST(cli_grid, one_axis_has_null_columns_and_one_cell_a_row) {
    const QJsonObject json = json_of(typical_args() + QStringList{"--vary", "years=24:26:1"});
    // QJsonObject returns its keys sorted, so this is alphabetical order and not the order of the
    // output. The exact list also shows that no other key appears when no inflation is given.
    EXPECT_EQ(json.keys(), QStringList({"cells", "columns", "desired_lasts", "figure", "rows"}));
    EXPECT_EQ(json["figure"].toString(), "max_annual_distribution");
    // The key is present with the value null. A missing key would read as undefined, for which
    // isNull is false.
    EXPECT_TRUE(json["columns"].isNull());
    const QJsonArray cells = json["cells"].toArray();
    ASSERT_EQ(cells.size(), 3);
    // Row 0 stands for 24 years, row 1 for 25 and row 2 for 26, hence 24 + row below.
    for (qsizetype row = 0; row < 3; ++row) {
        const QStringList plan =
            with_value(typical_args(), form_field::distribution_years, QString::number(24 + row));
        ASSERT_EQ(cells[row].toArray().size(), 1);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(cells[row][0].toDouble()),
                  std::bit_cast<std::uint64_t>(
                      std::get<double>(single_run_figure(plan, plan_figure::max_annual_distribution))));
    }
}

// Splits at every comma without regard to quotes, so it suits output whose fields hold no comma,
// such as numbers without thousands separators.
std::vector<QByteArrayList> csv_of(const QStringList& args) {
    const cli_result r = run_cli(args + QStringList{"--format", "csv"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith('\n'));
    std::vector<QByteArrayList> lines;
    // The last newline is cut off first, or split would add an empty line at the end. Empty fields
    // survive the split, which is how refused cells and padding can be counted.
    for (const QByteArray& line : r.out.chopped(1).split('\n'))
        lines.push_back(line.split(','));
    return lines;
}

TEST(cli_grid, csv_holds_the_json_cells_with_refused_ones_empty) {
    const QJsonObject json = json_of(typical_args() + two_axes);
    const std::vector<QByteArrayList> csv = csv_of(typical_args() + two_axes);
    // One header line, seven End Ages from 38 to 44, and the closing line for the inflation rate.
    ASSERT_EQ(csv.size(), 1u + 7u + 1u);
    // The corner field names the row field, the column field and the figure shown; the doubled
    // backslash is a single one in the output.
    EXPECT_EQ(csv.front(), QByteArrayList({"end_age\\growth_percent: max_annual_distribution", "-1", "-0.75",
                                           "-0.5", "-0.25", "0", "0.25", "0.5", "0.75", "1"}));
    // Every line as wide as the header.
    EXPECT_EQ(csv.back(),
              QByteArrayList({"todays_dollars_inflation_percent", "", "", "", "", "", "", "", "", ""}));
    for (std::size_t row = 0; row < 7; ++row) {
        const QByteArrayList& line = csv[row + 1];
        ASSERT_EQ(line.size(), 10);
        EXPECT_EQ(line[0], json["rows"]["values"][static_cast<qsizetype>(row)].toString().toLatin1());
        for (qsizetype column = 0; column < 9; ++column) {
            const QJsonValue cell = json["cells"][static_cast<qsizetype>(row)][column];
            // The JSON gives the reason for a refusal, while the CSV leaves the field empty, so
            // the number check applies to the other cells alone.
            if (cell.isObject())
                EXPECT_EQ(line[column + 1], "");
            else
                EXPECT_EQ(std::bit_cast<std::uint64_t>(csv_number(line[column + 1])),
                          std::bit_cast<std::uint64_t>(cell.toDouble()));
        }
    }
    // With one axis the header has just the field and the figure, and with a rate the closing line
    // carries it: two fields on each of these lines.
    const std::vector<QByteArrayList> one_axis = csv_of(
        typical_args() + QStringList{"--vary", "tax=10:20:10", "--figure", "gains", "--inflation", "2.5"});
    EXPECT_EQ(one_axis.front(), QByteArrayList({"lt_cap_gains_tax_percent", "gains"}));
    EXPECT_EQ(one_axis.back(), QByteArrayList({"todays_dollars_inflation_percent", "2.5"}));
}

// One plan seen three ways: the closing line of its single run, its entry in the grid's JSON and
// its cell in the text table. A null single_run_says marks a plan that the single run refuses.
struct lasts_case {
    const char* end_age;
    const char* contributions;
    const char* single_run_says; // the line under a single run's figures, as its results window shows it
    // Three states: null for a refused plan, false when the desired withdrawal falls short, true
    // when it lasts.
    QJsonValue desired_lasts;
    const char* text_cell;
};

// Desired $4,500 a year: a plan lasts when its Max Annual Dist, the level amount that empties the account in
// the last year, is at least that. The mark follows the single run's line, whatever figure the grid shows.
TEST(cli_grid, marks_the_plans_whose_desired_withdrawal_lasts_as_their_single_runs_say) {
    // End Age 41 shows the threshold. With contributions of 9,000 the level amount is $4,434.53,
    // below the desired $4,500, so the plan fails although money is still drawn in the 25th year.
    // With 10,000 it is $4,505.48, and $261.59 is left over.
    const lasts_case cases[] = {
        {"40", "9,000", nullptr, QJsonValue::Null, "\u2014"},
        {"41", "9,000", "Your desired $4,500.00 a year lasts 25 of 25 years: the account runs out at age 65.",
         false, "$4,434.53"},
        {"41", "10,000", "Your desired $4,500.00 a year lasts all 25 years, leaving $261.59.", true,
         "$4,505.48 \u2713"},
        {"42", "9,000", "Your desired $4,500.00 a year lasts all 25 years, leaving $42,167.74.", true,
         "$5,383.52 \u2713"},
    };
    const QStringList plan = with_value(typical_args(), form_field::desired_distribution, "4,500");
    const QStringList grid{"--vary", "end-age=40:42:1", "--vary", "contributions=9,000:10,000:1,000"};
    const QJsonObject json = json_of(plan + grid);
    const QJsonArray lasts = json["desired_lasts"].toArray();
    ASSERT_EQ(lasts.size(), json["cells"].toArray().size());
    // Total invested says nothing about how long withdrawals last, so equal entries here show that
    // the marks do not depend on the chosen figure.
    for (const char* figure : {"max_annual_distribution", "total_invested"})
        EXPECT_EQ(json_of(plan + grid + QStringList{"--figure", figure})["desired_lasts"].toArray(), lasts)
            << figure;
    // Without --format the program writes the text table, whose lines are picked by number below.
    const QStringList text = QString::fromUtf8(run_cli(plan + grid).out).split('\n');
    for (const lasts_case& c : cases) {
        SCOPED_TRACE(std::string(c.end_age) + ", " + c.contributions);
        QStringList single = with_value(plan, form_field::end_age, c.end_age);
        single = with_value(single, form_field::annual_contrib, c.contributions);
        const cli_result run = run_cli(single);
        if (c.single_run_says)
            EXPECT_TRUE(run.out.endsWith(QByteArray(c.single_run_says) + '\n')) << run.out.toStdString();
        else
            EXPECT_NE(run.status, 0);
        // Turns a case into its place in the grid: End Age 42 is row 42 - 40 = 2, and
        // contributions starting with '9' are column 0, the others column 1.
        const qsizetype row = std::atoi(c.end_age) - 40;
        const qsizetype column = c.contributions[0] == '9' ? 0 : 1;
        ASSERT_EQ(lasts[row].toArray().size(), 2);
        EXPECT_EQ(lasts[row][column], c.desired_lasts);
        // The table's line of that row: its heading, then the two cells.
        const QStringList cells = text[3 + row].split(QStringLiteral("  "), Qt::SkipEmptyParts);
        ASSERT_EQ(cells.size(), 3) << text[3 + row].toStdString();
        EXPECT_EQ(cells[1 + column].trimmed(), QString::fromUtf8(c.text_cell));
    }
}

// Only a column that holds a mark keeps a blank for it in its other cells (the golden file shows those).
TEST(cli_grid, a_column_without_marks_keeps_no_blank_for_one) {
    // A single row puts an unmarked column beside a marked one: $4,434.53 is below the desired
    // $4,500 and $4,505.48 is above it.
    const cli_result r =
        run_cli(with_value(typical_args(), form_field::desired_distribution, "4,500") +
                QStringList{"--vary", "end-age=41:41:1", "--vary", "contributions=9,000:10,000:1,000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.contains("End Age \\ Annual Contributions      9,000     10,000\n"
                               "41                              $4,434.53  $4,505.48 \u2713\n"))
        << r.out.toStdString();
    // With the desired amount of the typical plan neither cell is marked, yet the line explaining
    // the mark still follows the table.
    const cli_result none = run_cli(typical_args() + QStringList{"--vary", "end-age=41:41:1", "--vary",
                                                                 "contributions=9,000:10,000:1,000"});
    EXPECT_TRUE(none.out.contains("End Age \\ Annual Contributions      9,000     10,000\n"
                                  "41                              $4,434.53  $4,505.48\n"
                                  "\n" +
                                  QByteArray::fromStdString(lasts_key(lasts_shown::mark)) + "\n"))
        << none.out.toStdString();
}

// The arguments are additions to the typical plan, and the error text leaves out the program's
// prefix and the newline, which the loop adds.
struct refusal_case {
    const char* name;
    QStringList args;
    std::string err;
};

// A step of 0.1 from 5.9: each value is written as typed in every format, and computed as that text typed.
TEST(cli_grid, values_are_written_as_typed_in_every_format) {
    const QStringList args = typical_args() + QStringList{"--vary", "growth=5.9:6.4:0.1"};
    // Repeated steps of 0.1 are not exact in binary, so a value printed straight from the sum
    // could show as 6.300000000000001. The axis must write "6.3" and compute with what that text
    // converts to.
    const QJsonObject json = json_of(args);
    EXPECT_EQ(json["rows"]["values"].toArray(), QJsonArray({"5.9", "6", "6.1", "6.2", "6.3", "6.4"}));
    EXPECT_EQ(
        std::bit_cast<std::uint64_t>(json["cells"][4][0].toDouble()),
        std::bit_cast<std::uint64_t>(std::get<double>(single_run_figure(
            with_value(typical_args(), form_field::growth, "6.3"), plan_figure::max_annual_distribution))));
    const std::vector<QByteArrayList> csv = csv_of(args);
    ASSERT_GE(csv.size(), 6u);
    EXPECT_EQ(csv[5][0], "6.3");
    const cli_result text = run_cli(args);
    // The newline before the number ties the match to a row's heading and not to a figure inside a
    // cell.
    EXPECT_TRUE(text.out.contains("\n6.3 ")) << text.out.toStdString();
    EXPECT_FALSE(text.out.contains("6.300000000000001"));
}

TEST(cli_grid, refusals_exit_2_naming_the_option) {
    // The range 0:10,100:100 holds 10,100 / 100 + 1 = 102 values, one more than the 101 that other
    // tests here use. When a field is varied twice, the message names the second --vary. Refusals
    // that concern the plans themselves, as with End Ages 30, 35 and 40, carry the form's message
    // without an option.
    const refusal_case cases[] = {
        {"no range",
         {"--vary", "growth"},
         "--vary growth: write it as FIELD=FROM:TO:STEP, such as growth=5:9:0.5"},
        {"two numbers",
         {"--vary", "growth=1:2"},
         "--vary growth=1:2: write it as FIELD=FROM:TO:STEP, such as growth=5:9:0.5"},
        {"unknown field",
         {"--vary", "age=1:2:1"},
         "--vary age=1:2:1: unknown field 'age'; use current-age, end-age, growth, contributions, principal, "
         "tax, years or desired"},
        {"not a number", {"--vary", "growth=1:two:1"}, "--vary growth=1:two:1: \"two\" is not a number"},
        {"decimal comma", {"--vary", "growth=1:2:0,5"}, "--vary growth=1:2:0,5: \"0,5\" is not a number"},
        {"zero step", {"--vary", "growth=1:2:0"}, std::string("--vary growth=1:2:0: ") + msg_axis_step},
        {"negative step", {"--vary", "growth=1:2:-1"}, std::string("--vary growth=1:2:-1: ") + msg_axis_step},
        {"to below from", {"--vary", "growth=2:1:1"}, std::string("--vary growth=2:1:1: ") + msg_axis_order},
        {"102 values",
         {"--vary", "principal=0:10,100:100"},
         std::string("--vary principal=0:10,100:100: ") + msg_axis_count()},
        {"same field twice",
         {"--vary", "growth=1:2:1", "--vary", "growth=3:4:1"},
         std::string("--vary growth=3:4:1: ") + msg_axes_same_field},
        {"three axes",
         {"--vary", "growth=1:2:1", "--vary", "tax=1:2:1", "--vary", "years=1:2:1"},
         "--vary is given at most twice: once for rows, once for columns"},
        {"unknown figure",
         {"--vary", "growth=1:2:1", "--figure", "income"},
         "--figure: unknown figure 'income'; use final_value, total_invested, gains, tax_on_gains, "
         "net_value, "
         "max_annual_distribution, tax_on_distribution_year, after_dist_balance, total_tax_on_distributions, "
         "total_net_distributions, desired_years_lasted or desired_final_balance"},
        {"figure alone", {"--figure", "gains"}, "--figure goes with --vary"},
        {"inflation out of range", {"--vary", "growth=1:2:1", "--inflation", "50.5"}, msg_inflation_range()},
        {"with a schedule",
         {"--vary", "growth=1:2:1", "--format", "csv", "--schedule", "max"},
         "--schedule goes with one plan, not with --vary"},
        {"with a report",
         {"--vary", "growth=1:2:1", "--report", "grid.pdf"},
         "--report goes with one plan, not with --vary"},
        // Current Age 40: no plan of the grid can be computed.
        {"every plan refused", {"--vary", "end-age=30:40:5"}, msg_end_age},
        // 100,000 years of growth from 5 % on: each account is beyond a double at End Age, before 100,000
        // years of drawing that a refusal need not walk.
        {"every plan too large",
         {"--end-age", "100040", "--years", "100000", "--vary", "growth=5:15:0.1", "--vary", "tax=0:100:1"},
         msg_too_large},
        {"jobs not a number",
         {"--vary", "growth=1:2:1", "--jobs", "many"},
         "--jobs: \"many\" is not a whole number from 1 to 1024"},
        {"no jobs",
         {"--vary", "growth=1:2:1", "--jobs", "0"},
         "--jobs: \"0\" is not a whole number from 1 to 1024"},
        {"a fraction of a job",
         {"--vary", "growth=1:2:1", "--jobs", "1.5"},
         "--jobs: \"1.5\" is not a whole number from 1 to 1024"},
        {"too many jobs",
         {"--vary", "growth=1:2:1", "--jobs", "1,025"},
         "--jobs: \"1,025\" is not a whole number from 1 to 1024"},
        {"jobs alone", {"--jobs", "2"}, "--jobs goes with --vary"},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Options added here may repeat one from the typical plan. The case of plans too large
        // needs the later --end-age and --years to win over the earlier ones.
        const cli_result r = run_cli(typical_args() + c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.toStdString(), "corvantis-cli: " + c.err + "\n");
        EXPECT_EQ(r.out.toStdString(), "");
    }
}

// Checked by hand once against single runs of the corner plans and of End Age 41 with 9,000, whose desired
// withdrawal runs out in its last year; a change in any byte must be looked at again.
TEST(cli_grid, text_table_matches_the_golden_file) {
    // The macro is a string literal joined with the file name. The file is opened without the Text
    // flag, so its line ends are compared as they are stored.
    QFile golden(QStringLiteral(CORVANTIS_GOLDEN_DIR "/grid.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // End Ages 39 and 40 are refused and 41 and 42 are computed, so the table has refused cells
    // beside figures with and without a mark.
    const cli_result r =
        run_cli(with_value(typical_args(), form_field::desired_distribution, "4,500") +
                QStringList{"--vary", "end-age=39:42:1", "--vary", "contributions=9,000:11,000:1,000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.toStdString(), "");
    EXPECT_EQ(r.out.toStdString(), golden.readAll().toStdString());
}

// Threads hand the rows over in any order. With plans refused from the first row (periods of -1 and 0 years)
// and others only from row 65 on (Current Ages at or above the End Age of 65), rows written last to first
// must read as the program's output, and each message must be listed once, in the order of the cells.
TEST(cli_grid, rows_written_in_any_order_read_as_the_grid_in_order) {
    // The same two axes are given twice, as options for the program and as grid_axis values for
    // the request below; they have to stay equal for the outputs to match.
    const QStringList vary{"--vary", "current-age=0:100:1", "--vary", "years=-1:99:1"};
    grid_request request;
    const QStringList typed = typical_args();
    // The fields array is indexed by the form_field value, so the order of form_fields does not
    // matter.
    for (const field_facts& facts : form_fields)
        request.base.fields[static_cast<std::size_t>(facts.field)] =
            typed[typed.indexOf(QStringLiteral("--") + facts.option) + 1].toStdString();
    request.rows = grid_axis::of(form_field::current_age, 0.0, 100.0, 1.0);
    request.columns = grid_axis::of(form_field::distribution_years, -1.0, 99.0, 1.0);
    const sensitivity_grid grid(request);
    const grid_results cells = compute_all_cells(grid);
    // Current Ages 0 to 100 and periods -1 to 99 are 101 values each, 10,201 cells.
    ASSERT_EQ(cells.cells.size(), 101u * 101u);

    const std::pair<const char*, cli::output_format> formats[] = {{"text", cli::output_format::text},
                                                                  {"json", cli::output_format::json},
                                                                  {"csv", cli::output_format::csv}};
    for (const auto& [name, format] : formats) {
        SCOPED_TRACE(name);
        cli::grid_writer backwards(grid, format);
        // The test and the decrement are one expression, so the loop runs from the last row down
        // to 0 without an unsigned index passing below zero.
        for (std::size_t row = grid.row_count(); row-- > 0;) {
            std::vector<cell_outcome> outcomes;
            for (std::size_t column = 0; column < grid.column_count(); ++column)
                outcomes.push_back(grid.compute_outcome(row, column));
            backwards.write_row(row, outcomes);
        }
        // Row 100 is handed over first and holds End Age refusals. The first refusal must still be
        // that of row 0, column 0, whose period is -1, so it goes by the place in the grid and not
        // by arrival.
        EXPECT_EQ(backwards.first_refusal(), msg_period);
        const cli_result r = run_cli(typed + vary + QStringList{"--format", name});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.toStdString(), backwards.finish());
    }
    // A third route to the CSV: the whole grid computed at once and written by grid_csv must give
    // the bytes the program writes.
    EXPECT_EQ(run_cli(typed + vary + QStringList{"--format", "csv"}).out.toStdString(),
              grid_csv(grid, cells.cells));
    // The period message comes first because its cells begin in row 0, while the End Age message
    // begins in row 65. On failure the last 200 characters are shown; std::min keeps the start
    // from wrapping when the text is shorter.
    const std::string text = run_cli(typed + vary).out.toStdString();
    EXPECT_TRUE(text.ends_with("\n\n\u2014 " + std::string(msg_period) + "\n\u2014 " + msg_end_age + "\n" +
                               lasts_key(lasts_shown::mark) + "\n"))
        << text.substr(text.size() - std::min<std::size_t>(text.size(), 200));
}

// The threads only share out the cells: any number of them, over blocks of any size, writes the same bytes.
TEST(cli_grid, every_number_of_jobs_writes_the_same_bytes) {
    const QStringList grid = typical_args() + QStringList{"--vary",        "current-age=0:100:1", "--vary",
                                                          "years=-1:99:1", "--inflation",         "2.5"};
    for (const char* format : {"text", "json", "csv"}) {
        SCOPED_TRACE(format);
        // The output of one thread is the reference for the others.
        const cli_result one = run_cli(grid + QStringList{"--format", format, "--jobs", "1"});
        ASSERT_EQ(one.status, 0) << one.err.toStdString();
        // None of these divides the 101 rows evenly, and 1024, the highest number accepted,
        // exceeds them, so some threads may find no row to do.
        for (const char* jobs : {"2", "3", "7", "1024"}) {
            SCOPED_TRACE(jobs);
            const cli_result many = run_cli(grid + QStringList{"--format", format, "--jobs", jobs});
            EXPECT_EQ(many.status, 0);
            // EXPECT_TRUE on the comparison keeps a failure from printing two tables of 10,201
            // cells.
            EXPECT_TRUE(many.out == one.out);
        }
        // Without --jobs the program chooses the number of threads itself, and the bytes must
        // still be the same.
        EXPECT_TRUE(run_cli(grid + QStringList{"--format", format}).out == one.out);
    }
}

struct work_case {
    const char* name;
    grid_axis rows;
    std::optional<grid_axis> columns;
    std::size_t accepted_cells;
    // The sum of the distribution periods over the accepted cells, a measure of how long the grid
    // takes beyond its number of cells.
    double drawing_years;
};

// The typical plan: Current Age 40, End Age 65, 25 years of drawing.
TEST(cli_grid, the_work_counts_the_cells_whose_ages_and_period_the_form_accepts) {
    // Past the limits, End Ages 100,039 to 100,041 are 99,999, 100,000 and 100,001 years away and
    // the last is refused; periods split the same way. That leaves 2 x 2 = 4 cells and 2 x 199,999
    // = 399,998 years. With both axes ages, Current Age 40 goes with three End Ages, 50 with two,
    // 60 with one and 70 with none, 6 cells in all.
    const work_case cases[] = {
        {"every cell", grid_axis::of(form_field::growth, 5.0, 9.0, 1.0), std::nullopt, 5, 5 * 25.0},
        {"end ages at and below the current age", grid_axis::of(form_field::end_age, 38.0, 44.0, 1.0),
         std::nullopt, 4, 4 * 25.0},
        {"periods of 0 and less", grid_axis::of(form_field::distribution_years, -2.0, 2.0, 1.0), std::nullopt,
         2, 1 + 2.0},
        {"past the limits", grid_axis::of(form_field::end_age, 100'039.0, 100'041.0, 1.0),
         grid_axis::of(form_field::distribution_years, 99'999.0, 100'001.0, 1.0), 4,
         2 * (99'999 + 100'000.0)},
        {"ages that are not whole numbers", grid_axis::of(form_field::current_age, 39.5, 40.5, 0.5),
         std::nullopt, 1, 25.0},
        {"no accepted cell", grid_axis::of(form_field::end_age, 30.0, 40.0, 5.0), std::nullopt, 0, 0.0},
        {"end ages as columns", grid_axis::of(form_field::growth, 5.0, 9.0, 2.0),
         grid_axis::of(form_field::end_age, 30.0, 50.0, 10.0), 3, 3 * 25.0},
        {"end ages as rows", grid_axis::of(form_field::end_age, 30.0, 50.0, 10.0),
         grid_axis::of(form_field::growth, 5.0, 9.0, 2.0), 3, 3 * 25.0},
        {"neither axis an age or the period", grid_axis::of(form_field::growth, 5.0, 9.0, 2.0),
         grid_axis::of(form_field::lt_tax, 10.0, 30.0, 5.0), 15, 15 * 25.0},
        {"both axes ages", grid_axis::of(form_field::current_age, 40.0, 70.0, 10.0),
         grid_axis::of(form_field::end_age, 45.0, 65.0, 10.0), 6, 6 * 25.0},
        {"no accepted cell by the columns", grid_axis::of(form_field::growth, 5.0, 9.0, 2.0),
         grid_axis::of(form_field::distribution_years, -2.0, 0.0, 1.0), 0, 0.0},
    };
    const QStringList typed = typical_args();
    for (const work_case& c : cases) {
        SCOPED_TRACE(c.name);
        grid_request request;
        for (const field_facts& facts : form_fields)
            request.base.fields[static_cast<std::size_t>(facts.field)] =
                typed[typed.indexOf(QStringLiteral("--") + facts.option) + 1].toStdString();
        request.rows = c.rows;
        request.columns = c.columns;
        // This check covers the request's form, not its plans: the grids without an accepted cell
        // pass it too.
        ASSERT_EQ(grid_refusal(request), std::nullopt);
        const grid_work work = sensitivity_grid(request).work();
        EXPECT_EQ(work.accepted_cells, c.accepted_cells);
        // Exact comparison holds because the sums are whole numbers far below 2^53.
        EXPECT_EQ(work.drawing_years, c.drawing_years);
    }
}

struct workers_case {
    const char* name;
    grid_work work;
    unsigned cores;
    std::optional<unsigned> jobs;
    // The lowest and highest worker counts accepted, both included. A range leaves the exact
    // balance of work per thread free to change; equal bounds pin cases where a limit decides.
    unsigned fewest;
    unsigned most;
};

TEST(cli_grid, the_workers_grow_with_the_work_within_the_cores_and_the_jobs) {
    // The bounds show which limit decides. 10,201 typical plans are 255,025 drawing years and need
    // at least 4 workers, while 168,100,000 years must use all 15 cores. Two long plans get 2
    // workers, one per cell, and 64 jobs on 4 cores get 4. Even no work gives 1, never 0.
    const workers_case cases[] = {
        {"no accepted cell", {0, 0.0}, 15, std::nullopt, 1, 1},
        {"one plan", {1, 25.0}, 15, std::nullopt, 1, 1},
        {"21 typical plans", {21, 21 * 25.0}, 15, std::nullopt, 1, 1},
        {"21 x 21 typical plans", {441, 441 * 25.0}, 15, std::nullopt, 1, 3},
        {"101 x 101 typical plans", {10'201, 10'201 * 25.0}, 15, std::nullopt, 4, 15},
        {"101 x 101 typical plans, two cores", {10'201, 10'201 * 25.0}, 2, std::nullopt, 2, 2},
        {"101 x 101 typical plans, one job", {10'201, 10'201 * 25.0}, 15, 1u, 1, 1},
        {"41 x 41 of the longest plans", {1'681, 1'681 * 100'000.0}, 15, std::nullopt, 15, 15},
        {"the longest plans, three jobs", {1'681, 1'681 * 100'000.0}, 15, 3u, 3, 3},
        {"the longest plans, more jobs than cores", {1'681, 1'681 * 100'000.0}, 4, 64u, 4, 4},
        {"two long plans", {2, 2 * 100'000.0}, 15, std::nullopt, 2, 2},
        {"one core", {1'681, 1'681 * 100'000.0}, 1, std::nullopt, 1, 1},
    };
    for (const workers_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number of cores is passed in, so the result does not depend on the machine that runs
        // the test.
        const unsigned workers = cli::grid_workers(c.work, c.cores, c.jobs);
        EXPECT_GE(workers, c.fewest);
        EXPECT_LE(workers, c.most);
    }
}

} // namespace
} // namespace corvantis
