/*
 * Checks the max and desired schedules as CSV text and as a pair of exported files. Inputs run
 * through compute_projection, the projection through schedule_csv, and parse_csv splits the text
 * again so that its cells can be compared with the engine's own values. The later tests cover how
 * the two file names come from the chosen path, and that a failed export leaves the earlier file
 * unchanged.
 */
#include "files/csv_export.h"

#include "csv_table.h"
#include "file_faults.h"
#include "sample_inputs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>

namespace corvantis {
namespace {

using namespace samples;
using namespace testing_support;

// The number must fill the whole cell. For "65.0" the parse stops at the point and the check
// fails, so years and ages have to be written without decimals.
std::int64_t whole(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

// Bit for bit, so that a rounded text would fail.
void expect_row(const std::vector<std::string>& row, std::int64_t year, std::int64_t age,
                const std::array<double, 6>& values) {
    // Guards the reads up to row[7] below. ASSERT leaves only this helper, so the calling test
    // goes on to its next row.
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(whole(row[0]), year);
    EXPECT_EQ(whole(row[1]), age);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(number(row[i + 2])), std::bit_cast<std::uint64_t>(values[i]))
            << "year " << year << ", column " << i + 2 << ": " << row[i + 2];
}

// After year and age, the order here is the order of the six values given to expect_row.
const std::vector<std::string> header{
    "year", "age", "pre_tax", "tax", "post_tax", "cumulative_tax", "cumulative_post_tax", "balance_after"};

TEST(schedule_csv, max_schedule_holds_every_year_of_the_engine) {
    const projection p = compute_projection(saving_from_40);
    const std::string text = schedule_csv(p, schedule_kind::max);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.rfind("year,age,", 0), 0u) << "no byte order mark, header first";
    const csv_table table = parse_csv(text);
    // The header and 25 distribution years.
    ASSERT_EQ(table.size(), 26u);
    EXPECT_EQ(table[0], header);
    const double post_tax = p.max_annual_distribution - p.tax_on_distribution_year;
    // Year 1 is age 65 and year 25 is age 89. The results are indexed from 0, hence k - 1 for the
    // balance.
    for (std::int64_t k = 1; k <= 25; ++k) {
        // The running totals are expected as year times amount, not as a sum built up row by row.
        // Repeated addition can round differently in the last bit, and the comparison is bit for
        // bit.
        const auto n = static_cast<double>(k);
        expect_row(table[static_cast<std::size_t>(k)], k, 64 + k,
                   {p.max_annual_distribution, p.tax_on_distribution_year, post_tax,
                    n * p.tax_on_distribution_year, n * post_tax,
                    p.max_distribution_results[static_cast<std::size_t>(k - 1)].balance});
    }
}

TEST(schedule_csv, desired_schedule_holds_the_engine_rows_until_the_money_runs_out) {
    projection_inputs in = saving_from_40;
    in.desired_annual_distribution_input = 150'000.0;
    const projection p = compute_projection(in);
    // Makes sure the money does run out with these inputs; otherwise the test would pass without
    // ever seeing a shortened schedule.
    ASSERT_LT(p.desired_results.size(), 25u);
    const csv_table table = parse_csv(schedule_csv(p, schedule_kind::desired));
    ASSERT_EQ(table.size(), p.desired_results.size() + 1);
    // Summed here in row order, unlike the products in the max schedule, while the cumulative tax
    // is taken from the row itself.
    double cumulative_net = 0.0;
    for (std::size_t i = 0; i < p.desired_results.size(); ++i) {
        const desired_row& row = p.desired_results[i];
        cumulative_net += row.net_distribution;
        expect_row(table[i + 1], row.year, row.age,
                   {row.pre_tax, row.tax_year, row.net_distribution, row.cumulative_tax, cumulative_net,
                    row.balance_after});
    }
}

TEST(schedule_csv, an_empty_desired_schedule_is_the_header_alone) {
    projection_inputs in = one_year_at_ten_percent(5000.0);
    // With nothing to start from there is no desired row to write, yet the header and its line end
    // must remain.
    in.starting_principal = 0.0;
    EXPECT_EQ(schedule_csv(compute_projection(in), schedule_kind::desired),
              "year,age,pre_tax,tax,post_tax,cumulative_tax,cumulative_post_tax,balance_after\n");
}

// The .csv goes first, in either case, and then one suffix at most: /t/a-max-max.csv becomes
// /t/a-max-max and then /t/a-max. Other endings, such as .plan, belong to the name and stay.
TEST(schedule_file_paths, drops_a_typed_csv_and_the_suffix_of_an_earlier_export) {
    const std::pair<const char*, const char*> rows[] = {
        {"/t/retire", "/t/retire"},
        {"/t/retire.csv", "/t/retire"},
        {"/t/retire.CSV", "/t/retire"},
        {"/t/retire-max.csv", "/t/retire"},
        {"/t/retire-desired.csv", "/t/retire"},
        {"/t/my.plan", "/t/my.plan"},
        {"/t/a-max-max.csv", "/t/a-max"},
    };
    for (const auto& [chosen, name] : rows) {
        const schedule_files files = schedule_file_paths(chosen);
        EXPECT_EQ(files.max, QString(name) + "-max.csv") << chosen;
        EXPECT_EQ(files.desired, QString(name) + "-desired.csv") << chosen;
    }
}

TEST(export_schedules, writes_both_files_or_neither) {
    QTemporaryDir dir;
    const projection p = compute_projection(saving_from_40);
    const QString max_path = dir.filePath("retire-max.csv");
    const QString desired_path = dir.filePath("retire-desired.csv");

    ASSERT_EQ(export_schedules(dir.filePath("retire.csv"), p), "");
    EXPECT_EQ(contents_of(max_path).toStdString(), schedule_csv(p, schedule_kind::max));
    EXPECT_EQ(contents_of(desired_path).toStdString(), schedule_csv(p, schedule_kind::desired));

    // The first file can be written and the second cannot: the first stays as it was.
    QFile::remove(desired_path);
    // A folder in the place of the second file blocks it even for root, whom permission bits would
    // not stop.
    ASSERT_TRUE(QDir(dir.path()).mkdir("retire-desired.csv"));
    projection_inputs other = saving_from_40;
    // 40 years instead of 25 make the new max schedule differ from the saved one, so a wrongly
    // replaced file cannot go unnoticed.
    other.distribution_years = 40;
    // This time the name is chosen without .csv, and it must still lead to the same two paths.
    const QString message = export_schedules(dir.filePath("retire"), compute_projection(other));
    // Only the start is compared, which leaves the system's reason open.
    EXPECT_TRUE(message.startsWith("Could not save \"" + desired_path + "\": ")) << message.toStdString();
    EXPECT_EQ(contents_of(max_path).toStdString(), schedule_csv(p, schedule_kind::max));
    // The folder and the old max file are all that may be left, with no temporary file beside
    // them.
    EXPECT_EQ(entries_of(dir.path()), (QStringList{"retire-desired.csv", "retire-max.csv"}));
}

} // namespace
} // namespace corvantis
