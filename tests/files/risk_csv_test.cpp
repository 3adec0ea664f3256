/*
 * Checks the two CSV texts of a risk run, the names of their files and the export that writes
 * them. two_age_run supplies a small run with figures chosen by hand, so nothing is simulated. The
 * texts are checked first on their own, and the export test then compares the files with those
 * same texts. Start years exist only for the history method, which is why the file names and the
 * number of files depend on it.
 */
#include "files/risk_csv.h"

#include "csv_table.h"
#include "file_faults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>

namespace corvantis {
namespace {

using namespace testing_support;

// Two ages, each percentile a value whose shortest text is long, so that a rounded cell would fail.
risk_result two_age_run(risk_method method) {
    risk_result run;
    run.settings.method = method;
    run.paths = 3;
    run.ages = {64, 65};
    for (std::size_t j = 0; j < 5; ++j) {
        // For j = 1 the second value is 0.1 + 0.2, whose shortest exact text is
        // 0.30000000000000004. Fewer digits would read back as another number.
        run.percentiles[j] = {1000.0 / 3.0 + double(j), 0.1 + 0.2 * double(j)};
        // The negative zero checks that a sign survives even where the value is nothing.
        run.percentiles_todays_dollars[j] = {-0.0, 1e300 / 7.0 + double(j)};
    }
    if (method == risk_method::history)
        run.cycles = {{1871, true, 30, 123456.78901234567, 61234.5}, {1872, false, 12, 0.0, 0.1 + 0.2}};
    return run;
}

// Plain == takes -0.0 for 0.0, so a lost sign would go unnoticed without this.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

TEST(risk_percentiles_csv, one_row_an_age_nominal_then_todays_dollars_bit_for_bit) {
    const risk_result run = two_age_run(risk_method::bootstrap);
    const csv_table table = parse_csv(risk_percentiles_csv(run));
    // One header and two ages. The count is asserted because the rows are indexed below.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0],
              (std::vector<std::string>{"age", "p5", "p25", "p50", "p75", "p95", "p5_todays_dollars",
                                        "p25_todays_dollars", "p50_todays_dollars", "p75_todays_dollars",
                                        "p95_todays_dollars"}));
    for (std::size_t a = 0; a < 2; ++a) {
        const auto& row = table[a + 1];
        ASSERT_EQ(row.size(), 11u);
        EXPECT_EQ(row[0], std::to_string(run.ages[a]));
        for (std::size_t j = 0; j < 5; ++j) {
            // Column 0 is the age, columns 1 to 5 are the nominal percentiles and columns 6 to 10
            // the same five in today's dollars.
            EXPECT_EQ(bits(number(row[1 + j])), bits(run.percentiles[j][a])) << row[1 + j];
            EXPECT_EQ(bits(number(row[6 + j])), bits(run.percentiles_todays_dollars[j][a])) << row[6 + j];
        }
    }
}

TEST(risk_start_years_csv, every_cycle_in_start_year_order) {
    const risk_result run = two_age_run(risk_method::history);
    EXPECT_EQ(risk_start_years_csv(run), "start_year,succeeded,years_paid,final_balance,max_withdrawal\n"
                                         "1871,true,30,123456.78901234567,61234.5\n"
                                         "1872,false,12,0,0.30000000000000004\n");
}

// With history, /t/risk-start-years.csv loses .csv and then -start-years, which leaves /t/risk for
// both names. Otherwise choosing an earlier export again would give
// risk-start-years-start-years.csv. The .CSV row shows that the ending is matched in either case.
TEST(risk_file_paths, drops_a_typed_csv_and_the_suffix_of_an_earlier_export) {
    const struct {
        const char* chosen;
        bool history;
        const char* percentiles;
        const char* start_years;
    } rows[] = {
        {"/t/risk", true, "/t/risk.csv", "/t/risk-start-years.csv"},
        {"/t/risk.CSV", true, "/t/risk.csv", "/t/risk-start-years.csv"},
        {"/t/risk-start-years.csv", true, "/t/risk.csv", "/t/risk-start-years.csv"},
        {"/t/risk.csv", false, "/t/risk.csv", ""},
        // Without start years the name is the user's own.
        {"/t/risk-start-years.csv", false, "/t/risk-start-years.csv", ""},
    };
    for (const auto& row : rows) {
        const risk_files files = risk_file_paths(row.chosen, row.history);
        EXPECT_EQ(files.percentiles, QString(row.percentiles)) << row.chosen;
        EXPECT_EQ(files.start_years, QString(row.start_years)) << row.chosen;
    }
}

TEST(export_risk, history_writes_both_files_or_neither_and_the_random_methods_one) {
    QTemporaryDir dir;
    const risk_result history = two_age_run(risk_method::history);
    ASSERT_EQ(export_risk(dir.filePath("risk.csv"), history), "");
    EXPECT_EQ(contents_of(dir.filePath("risk.csv")).toStdString(), risk_percentiles_csv(history));
    EXPECT_EQ(contents_of(dir.filePath("risk-start-years.csv")).toStdString(), risk_start_years_csv(history));

    // The second file cannot be written: the first stays as it was.
    QFile::remove(dir.filePath("risk-start-years.csv"));
    // A folder under the second file's name blocks the write even for a user whom file permissions
    // do not stop.
    ASSERT_TRUE(QDir(dir.path()).mkdir("risk-start-years.csv"));
    risk_result changed = history;
    // Other ages give other bytes, so a first file that had been overwritten would no longer match
    // the earlier run.
    changed.ages = {70, 71};
    EXPECT_FALSE(export_risk(dir.filePath("risk"), changed).isEmpty());
    EXPECT_EQ(contents_of(dir.filePath("risk.csv")).toStdString(), risk_percentiles_csv(history));

    const risk_result random = two_age_run(risk_method::lognormal);
    ASSERT_EQ(export_risk(dir.filePath("random.csv"), random), "");
    // The whole listing is compared, so a leftover temporary file would show. The entry
    // risk-start-years.csv is the folder made above.
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"random.csv", "risk-start-years.csv", "risk.csv"}));
}

} // namespace
} // namespace corvantis
