// corvantis-cli --risk: a plan small enough to work by hand in each format, the shape of the JSON for each
// method, paths that do not depend on how many are drawn, and the refusals.
#include "cli_process.h"
#include "json_checks.h"
#include "sample_inputs.h"

#include "engine/market_risk.h"
#include "engine/projection.h"
#include "engine/todays_dollars.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace corvantis {
namespace {

using namespace cli_testing;

// One year of saving from 64 and one of drawing, 100 % stocks, on the Shiller rows of 1871 to 1873
// (stocks 0.156448, 0.112347, -0.024675; inflation 0.015270, 0.022555): the cycles start in 1871 and 1872.
//   1871: saves 100,000 × 1.156448 = 115,644.80, grows × 1.112347 to 128,637.15, pays 120,000: 8,637.15 left.
//   1872: saves 100,000 × 1.112347 = 111,234.70, grows × 0.975325 to 108,489.98: short in its only year.
const QStringList tiny_plan{"--current-age",   "64", "--end-age",   "65",      "--growth", "7",
                            "--contributions", "0",  "--principal", "100,000", "--tax",    "15",
                            "--years",         "1",  "--desired",   "120,000"};
// The range 1871:1873 counts both ends, so it gives three rows. The plan spans two years, one
// saved and one drawn, so 1873 can end a sequence but not start one. A share of 100 in both phases
// makes a year's growth the stock return alone, which is what the constants below multiply by.
const QStringList tiny_history{"--risk",          "history", "--market-years",   "1871:1873",
                               "--stocks-saving", "100",     "--stocks-drawing", "100"};
// These repeat the arithmetic worked above in full double precision instead of its rounded
// dollars, because they are handed to expect_bits. Keep the factors as 1.0 + rate and in this
// order: regrouping a product can change its last bit. Contributions are 0, so a saving year is
// the principal times one factor.
const double saved_1871 = 100'000.0 * (1.0 + 0.156448);
const double saved_1872 = 100'000.0 * (1.0 + 0.112347);
// The withdrawal comes out after the year's growth: 128,637.15 - 120,000 = 8,637.15. The 1872
// sequence needs no such constant, since it cannot pay 120,000 from 108,489.98 and its balance is
// expected to be 0.
const double left_1871 = saved_1871 * (1.0 + 0.112347) - 120'000.0;
// With a single drawing year, the most a path can pay is its whole balance after that year's
// growth, so no annuity formula is needed. That gives 128,637.15 for 1871 and 108,489.98 for 1872,
// and these also decide which start year is the worse one.
const double sustained_1871 = saved_1871 * (1.0 + 0.112347);
const double sustained_1872 = saved_1872 * (1.0 + -0.024675);

// A value that is not an array reads as an empty array, and an element that is not a number reads
// as 0. A missing series therefore shows up as a wrong count, which is what the caller checks,
// while the values themselves say nothing about malformed elements.
std::vector<double> numbers(const QJsonValue& array) {
    std::vector<double> values;
    for (const QJsonValue& value : array.toArray())
        values.push_back(value.toDouble());
    return values;
}

// The lengths are compared first because the loop indexes expected by the positions of the JSON
// array. A mismatch leaves this helper but not the test that called it, so the caller's later
// checks still run. A failing element is labelled with its position, such as percentiles.50[1].
void expect_series(const QJsonValue& series, const std::vector<double>& expected, const std::string& where) {
    const QJsonArray values = series.toArray();
    ASSERT_EQ(values.size(), static_cast<qsizetype>(expected.size())) << where;
    for (qsizetype a = 0; a < values.size(); ++a)
        expect_bits(values[a], expected[static_cast<std::size_t>(a)], where + "[" + std::to_string(a) + "]");
}

// The whole output is compared, so spacing, rounding to cents and the singular "1 year" are all
// fixed here. One of two paths lasts, hence 50.0 %. At 95 % both paths have to be paid, so the
// safe withdrawal is the smaller of the two sustained amounts, 108,489.98. The only drawing year
// ends at End Age, so one balance line serves for both ages. The start years run from worst to
// best, which puts 1872 first.
TEST(cli_risk, text_of_a_plan_worked_by_hand) {
    const cli_result r = run_cli(tiny_plan + tiny_history);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.toStdString(), "");
    // Two paths: the median and the 5th percentile are the lower one, the 95th the higher.
    EXPECT_EQ(
        r.out.toStdString(),
        "Lasts in 1 of 2 historical sequences (50.0 %)\n"
        "Safe withdrawal at 95 %: $108,489.98 a year\n"
        "Balance at age 65 (End Age, the last age): median $0.00, 5th percentile $0.00, 95th percentile "
        "$8,637.15\n"
        "\n"
        "Worst start years:\n"
        "1872: 0 of 1 year paid in full; sustains up to $108,489.98 a year\n"
        "1871: all 1 year paid, $8,637.15 left; sustains up to $128,637.15 a year\n");
}

// Runs the same plan as the text test, but checks unrounded figures against the constants above.
// Whole objects are compared where their values are short, so an added or dropped key fails as
// well as a changed value.
TEST(cli_risk, json_of_a_plan_worked_by_hand) {
    const QJsonObject json = json_of(tiny_plan + tiny_history);
    expect_keys(json,
                {"method", "market", "inputs", "settings", "paths", "succeeded", "success_rate",
                 "safe_withdrawal", "ages", "percentiles", "percentiles_todays_dollars", "failure_ages",
                 "cycles"},
                "top level");
    EXPECT_EQ(json["method"], "history");
    // first_year and last_year are the years asked for with --market-years, while the name keeps
    // the span of the full table, 1871 to 2022.
    EXPECT_EQ(json["market"].toObject(), QJsonObject({{"key", "shiller"},
                                                      {"name", "US 1871\u20132022 (Shiller)"},
                                                      {"first_year", 1871},
                                                      {"last_year", 1873},
                                                      {"edition", ""}}));
    EXPECT_EQ(json["inputs"]["starting_principal"].toDouble(), 100'000.0);
    // Settings that do not belong to the history method are written as null, not left out, so the
    // set of keys is the same for each method. The fee, the two flags and the confidence were not
    // given on the command line and appear with their defaults.
    EXPECT_EQ(json["settings"].toObject(), QJsonObject({{"market", "shiller"},
                                                        {"market_years", QJsonArray({1871, 1873})},
                                                        {"stocks_saving", 100},
                                                        {"stocks_drawing", 100},
                                                        {"fee", 0},
                                                        {"indexed", false},
                                                        {"drawing_only", false},
                                                        {"paths", QJsonValue::Null},
                                                        {"seed", QJsonValue::Null},
                                                        {"volatility_saving", QJsonValue::Null},
                                                        {"volatility_drawing", QJsonValue::Null},
                                                        {"inflation", QJsonValue::Null},
                                                        {"confidence", 95}}));
    expect_integer(json["paths"], 2, "paths");
    expect_integer(json["succeeded"], 1, "succeeded");
    expect_bits(json["success_rate"], 0.5, "success_rate");
    // To reach 95 % of two paths, both must last, because one is only 50 %. The answer is
    // therefore the amount the weaker 1872 sequence can pay.
    expect_bits(json["safe_withdrawal"], sustained_1872, "safe_withdrawal");
    EXPECT_EQ(json["ages"].toArray(), QJsonArray({64, 65}));

    // Ranks ceil(P × 2 / 100): the lower balance for 5, 25 and 50, the higher for 75 and 95.
    const double low[] = {saved_1872, 0.0};
    // Index 0 is the balance at 64, after the saving year, and index 1 the balance at 65, after
    // the withdrawal. The 1871 path is the higher one at both ages, so each of the two arrays
    // happens to follow a single path.
    const double high[] = {saved_1871, left_1871};
    const QJsonObject percentiles = json["percentiles"].toObject();
    expect_keys(percentiles, {"5", "25", "50", "75", "95"}, "percentiles");
    for (const char* rank : {"5", "25", "50"})
        expect_series(percentiles[rank], {low[0], low[1]}, std::string("percentiles.") + rank);
    for (const char* rank : {"75", "95"})
        expect_series(percentiles[rank], {high[0], high[1]}, std::string("percentiles.") + rank);
    // Each path deflated by its own years' inflation, then ranked again.
    const double price_1871 = 1.0 + 0.015270;
    // The inflation of 1872 serves twice: it is the first year of the 1872 path and the second
    // year of the 1871 path, whose price level at 65 is therefore 1.015270 × 1.022555. The
    // inflation of 1873 is not needed, since the 1872 path holds 0 by then.
    const double price_1872 = 1.0 + 0.022555;
    // Deflating could change which path is lower, so min and max choose instead of assuming the
    // order of the nominal balances. Here it holds: about 108,781 for 1872 against about 113,905
    // for 1871. At 65 the higher balance of 8,637.15 becomes about 8,320.
    const double todays_64[] = {saved_1872 / price_1872, saved_1871 / price_1871};
    const QJsonObject todays = json["percentiles_todays_dollars"].toObject();
    expect_series(todays["50"], {std::min(todays_64[0], todays_64[1]), 0.0}, "todays.50");
    expect_series(todays["95"],
                  {std::max(todays_64[0], todays_64[1]), left_1871 / (price_1871 * (1.0 + 0.022555))},
                  "todays.95");

    // Each entry is a pair of an age and the number of paths that first fell short at it. Here the
    // 1872 path is the one failure, in the year that ends at 65.
    EXPECT_EQ(json["failure_ages"].toArray(), QJsonArray({QJsonArray({65, 1})}));
    const QJsonArray cycles = json["cycles"].toArray();
    // The count is asserted before the elements are indexed. Cycles come in order of start year in
    // the JSON, unlike the text, which puts the worst start year first.
    ASSERT_EQ(cycles.size(), 2);
    EXPECT_EQ(cycles[0]["start_year"], 1871);
    EXPECT_EQ(cycles[0]["succeeded"], true);
    EXPECT_EQ(cycles[0]["years_paid"], 1);
    expect_bits(cycles[0]["final_balance"], left_1871, "cycles[0].final_balance");
    expect_bits(cycles[0]["max_withdrawal"], sustained_1871, "cycles[0].max_withdrawal");
    // A year that cannot be paid in full does not count as paid, and it leaves nothing behind:
    // final_balance is 0 although 108,489.98 was there before the withdrawal. What the path could
    // have paid is kept in max_withdrawal.
    EXPECT_EQ(cycles[1].toObject(), QJsonObject({{"start_year", 1872},
                                                 {"succeeded", false},
                                                 {"years_paid", 0},
                                                 {"final_balance", 0},
                                                 {"max_withdrawal", sustained_1872}}));
}

// The CSV is checked against the JSON of the same plan, whose figures the test above ties to the
// hand calculation. Because the comparison is by expect_bits, the CSV has to print enough digits
// to read back as the same double.
TEST(cli_risk, csv_holds_a_row_an_age_with_the_json_percentiles) {
    const QJsonObject json = json_of(tiny_plan + tiny_history);
    const cli_result r = run_cli(tiny_plan + tiny_history + QStringList{"--format", "csv"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // The closing newline is cut off first, since splitting with it would add an empty fourth
    // line. What remains is the header and one row each for ages 64 and 65.
    const QByteArrayList lines = r.out.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "age,p5,p25,p50,p75,p95,p5_todays_dollars,p25_todays_dollars,p50_todays_dollars,"
                        "p75_todays_dollars,p95_todays_dollars");
    const char* const ranks[] = {"5", "25", "50", "75", "95"};
    for (qsizetype a = 0; a < 2; ++a) {
        const QByteArrayList cells = lines[a + 1].split(',');
        ASSERT_EQ(cells.size(), 11);
        EXPECT_EQ(cells[0], QByteArray::number(64 + a));
        // Column 0 is the age, columns 1 to 5 the nominal percentiles and columns 6 to 10 the same
        // ranks in today's dollars. The p50 pair, at j = 2, is therefore in columns 3 and 8.
        for (qsizetype j = 0; j < 5; ++j) {
            const std::string where = "age " + std::to_string(64 + a) + ", p" + ranks[j];
            expect_bits(json["percentiles"][QLatin1String(ranks[j])][a], csv_number(cells[1 + j]), where);
            expect_bits(json["percentiles_todays_dollars"][QLatin1String(ranks[j])][a],
                        csv_number(cells[6 + j]), where + " in today's dollars");
        }
    }
}

// With no volatility every random market is the plan: drawing only, each percentile is the desired schedule's
// balance, deflated at the fixed inflation year by year.
TEST(cli_risk, random_markets_without_volatility_are_the_plans_own_schedule) {
    // Three paths are enough, because without volatility they are identical and each rank picks
    // the same balance. --drawing-only skips the saving years, so the series starts with the first
    // row of the desired schedule. This relies on typical_args and samples::saving_from_40
    // describing the same plan.
    const QJsonObject json =
        json_of(typical_args() + QStringList{"--risk", "lognormal", "--volatility-saving", "0",
                                             "--volatility-drawing", "0", "--drawing-only", "--paths", "3"});
    const projection p = compute_projection(samples::saving_from_40);
    ASSERT_EQ(p.desired_results.size(), 25u);
    std::vector<double> balances;
    std::vector<double> todays;
    double price = 1.0;
    for (const desired_row& row : p.desired_results) {
        // The price level rises before the first row is deflated, because balance_after is a
        // year-end figure: the first is divided by 1.025, the second by 1.025 × 1.025. The 2.5 is
        // the default for --inflation, which is not passed above. The running product matters too,
        // as a power function could differ in the last bit.
        price = price * (1.0 + 2.5 / 100.0);
        balances.push_back(row.balance_after);
        todays.push_back(row.balance_after / price);
    }
    EXPECT_TRUE(json["market"].isNull());
    expect_integer(json["succeeded"], 3, "succeeded");
    EXPECT_EQ(json["failure_ages"].toArray(), QJsonArray());
    EXPECT_EQ(json["ages"].toArray().first(), 65);
    // The 25 desired rows are year-ends from 65 on, so the last age is 65 + 25 - 1 = 89.
    EXPECT_EQ(json["ages"].toArray().last(), 89);
    for (const char* rank : {"5", "25", "50", "75", "95"}) {
        expect_series(json["percentiles"][QLatin1String(rank)], balances, std::string("percentiles.") + rank);
        expect_series(json["percentiles_todays_dollars"][QLatin1String(rank)], todays,
                      std::string("todays.") + rank);
    }
    // The exact W of a level withdrawal is the annuity the plan computes in closed form.
    EXPECT_NEAR(json["safe_withdrawal"].toDouble(), p.max_annual_distribution,
                p.max_annual_distribution * 1e-12);
}

// One row for each value of --risk. noun is the phrase expected in the first line of the text
// output, and market tells whether the JSON describes a market table as an object or writes null
// there.
struct method_case {
    const char* method;
    const char* noun;
    bool market;
    QJsonObject settings; // the defaults each method resolves for the typical plan
};

// The object is taken by value, so the caller's copy stays as it was. A key already present gets
// the new value and a missing one is added; for bootstrap the nulls of paths and seed become
// 10,000 and 1.
QJsonObject with(QJsonObject object, const QJsonObject& changes) {
    for (auto change = changes.begin(); change != changes.end(); ++change)
        object[change.key()] = change.value();
    return object;
}

// Each method runs with no setting but --risk, so what comes back in settings are the defaults.
// The loop then checks what must hold whatever the markets drawn: the length of the series, the
// sum of the failures, the success rate and the shape of the text.
TEST(cli_risk, each_method_writes_its_own_keys_and_defaults) {
    const QJsonValue null = QJsonValue::Null;
    const QJsonObject history_settings({{"market", "shiller"},
                                        {"market_years", QJsonArray({1871, 2022})},
                                        {"stocks_saving", 80},
                                        {"stocks_drawing", 50},
                                        {"fee", 0},
                                        {"indexed", false},
                                        {"drawing_only", false},
                                        {"paths", null},
                                        {"seed", null},
                                        {"volatility_saving", null},
                                        {"volatility_drawing", null},
                                        {"inflation", null},
                                        {"confidence", 95}});
    const method_case cases[] = {
        {"history", "historical sequences", true, history_settings},
        // Shuffled history adds its paths and seed to history's settings.
        {"bootstrap", "shuffled histories", true, with(history_settings, {{"paths", 10'000}, {"seed", 1}})},
        {"lognormal", "random markets", false,
         QJsonObject({{"market", null},
                      {"market_years", null},
                      {"stocks_saving", null},
                      {"stocks_drawing", null},
                      {"fee", 0},
                      {"indexed", false},
                      {"drawing_only", false},
                      {"paths", 10'000},
                      {"seed", 1},
                      {"volatility_saving", 15},
                      {"volatility_drawing", 10},
                      {"inflation", 2.5},
                      {"confidence", 95}})},
    };
    for (const method_case& c : cases) {
        SCOPED_TRACE(c.method);
        const QStringList args = typical_args() + QStringList{"--risk", c.method};
        const QJsonObject json = json_of(args);
        EXPECT_EQ(json["method"], c.method);
        EXPECT_EQ(json["settings"].toObject(), c.settings);
        EXPECT_EQ(json["market"].isObject(), c.market);
        // The cycles key is absent for the other methods, not null as unused settings are, and the
        // line count at the end of the loop relies on that.
        EXPECT_EQ(json.contains("cycles"), std::string(c.method) == "history");
        expect_inputs(json["inputs"].toObject(), compute_projection(samples::saving_from_40));

        // Saving from 40 to 64, drawing from 65 to 89: an age a year-end, a number an age in every series.
        const QJsonArray ages = json["ages"].toArray();
        ASSERT_EQ(ages.size(), 50);
        for (qsizetype a = 0; a < ages.size(); ++a)
            EXPECT_EQ(ages[a].toInteger(), 40 + a);
        for (const char* series : {"percentiles", "percentiles_todays_dollars"})
            for (const char* rank : {"5", "25", "50", "75", "95"}) {
                const std::vector<double> values = numbers(json[QLatin1String(series)][QLatin1String(rank)]);
                EXPECT_EQ(values.size(), 50u) << series << rank;
            }
        // The failures at each age add up to the paths that did not last, youngest first.
        std::int64_t failed = 0;
        // Starting from 0 lets the first entry pass the strict comparison. After that, each age
        // must be above the one before, so no age may appear twice. A path can fail only while
        // drawing, which puts 65, the first drawing year-end, as the lowest age allowed.
        std::int64_t previous_age = 0;
        for (const QJsonValue& entry : json["failure_ages"].toArray()) {
            EXPECT_GT(entry[0].toInteger(), previous_age);
            EXPECT_GE(entry[0].toInteger(), 65);
            previous_age = entry[0].toInteger();
            failed += entry[1].toInteger();
        }
        // The number of paths comes from the top level because settings.paths is null for history,
        // where the sequences are counted and not chosen. If no path fails, the list is empty and
        // succeeded has to equal paths.
        const std::int64_t paths = json["paths"].toInteger();
        EXPECT_EQ(failed, paths - json["succeeded"].toInteger());
        expect_bits(json["success_rate"],
                    static_cast<double>(json["succeeded"].toInteger()) / static_cast<double>(paths),
                    "success_rate");

        const cli_result text = run_cli(args);
        // The final newline leaves an empty last element, which the counts below include. Four
        // lines of results and that element make 5; history adds a blank line, a heading and five
        // start years, which makes 12.
        const QByteArrayList lines = text.out.split('\n');
        EXPECT_TRUE(lines[0].startsWith("Lasts in ") && lines[0].contains(c.noun)) << lines[0].toStdString();
        EXPECT_TRUE(lines[2].startsWith("Balance at age 65 (End Age): median $")) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].startsWith("Balance at age 89 (the last age): median $"))
            << lines[3].toStdString();
        // History lists its five worst start years after a blank line; the others end there.
        EXPECT_EQ(lines.size(), json.contains("cycles") ? 12 : 5) << text.out.toStdString();
    }
}

// Gives values other than the defaults and checks that they come back as numbers, with thousands
// separators read away: "1,000" paths return as 1000. The seed is 2^64 - 1, the largest that fits
// in 64 bits.
TEST(cli_risk, settings_given_are_resolved_and_written_back) {
    const QStringList args = typical_args() + QStringList{"--risk",
                                                          "bootstrap",
                                                          "--market",
                                                          "damodaran",
                                                          "--market-years",
                                                          "1930:2000",
                                                          "--stocks-saving",
                                                          "60",
                                                          "--do-not-derisk",
                                                          "--fee",
                                                          "0.5",
                                                          "--indexed",
                                                          "--paths",
                                                          "1,000",
                                                          "--seed",
                                                          "18,446,744,073,709,551,615",
                                                          "--confidence",
                                                          "90"};
    // The JSON is kept as raw text as well as parsed, because the seed has to be looked for in the
    // bytes themselves.
    const cli_result r = run_cli(args + QStringList{"--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Beyond 2^53 a reader of doubles would round it; the text keeps every digit.
    EXPECT_TRUE(r.out.contains("\"seed\": 18446744073709551615")) << r.out.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(r.out).object();
    const QJsonObject settings = json["settings"].toObject();
    EXPECT_EQ(settings["market"], "damodaran");
    EXPECT_EQ(settings["market_years"].toArray(), QJsonArray({1930, 2000}));
    // Do Not Derisk keeps the saving share while drawing.
    EXPECT_EQ(settings["stocks_drawing"], 60);
    EXPECT_EQ(settings["fee"], 0.5);
    EXPECT_EQ(settings["indexed"], true);
    EXPECT_EQ(settings["paths"], 1'000);
    EXPECT_EQ(settings["confidence"], 90);
    EXPECT_EQ(json["paths"], 1'000);
    EXPECT_EQ(json["market"]["name"], "US 1928\u20132024 (Damodaran, January 2025 edition)");
    EXPECT_EQ(json["market"]["edition"], "January 2025");
    EXPECT_EQ(json["inputs"]["do_not_derisk"], true);
    EXPECT_TRUE(run_cli(args).out.contains("Safe withdrawal at 90 %: $"));
    EXPECT_TRUE(run_cli(args).out.contains(" a year, rising with inflation\n"));
}

// The balances at each age, sorted: with at most four paths the five ranks name every one of them.
std::vector<std::vector<double>> sorted_balances(const QJsonObject& json, qsizetype paths) {
    // Needs paths from 1 to 4, as the table below has no further entries; its entry for 0 is just
    // a filler that lets the number of paths serve as the index.
    const QJsonObject percentiles = json["percentiles"].toObject();
    std::vector<std::vector<double>> ages(static_cast<std::size_t>(json["ages"].toArray().size()));
    // Ranks ceil(P × n / 100) of 5, 25, 50, 75 and 95 for n paths, as indices into the sorted balances.
    const std::vector<std::vector<const char*>> ranks_of_index = {
        {}, {"5"}, {"5", "95"}, {"5", "50", "95"}, {"5", "50", "75", "95"}};
    // For three paths the ranks work out to 1, 1, 2, 3 and 3, so 5, 50 and 95 name each balance
    // once; for four they are 1, 1, 2, 3 and 4, which drops just 25. The ranks are read in rising
    // order, so each inner vector is already sorted, as std::includes requires.
    for (std::size_t a = 0; a < ages.size(); ++a)
        for (const char* rank : ranks_of_index[static_cast<std::size_t>(paths)])
            ages[a].push_back(percentiles[QLatin1String(rank)][static_cast<qsizetype>(a)].toDouble());
    return ages;
}

// History is left out, since its paths are fixed by the years and not drawn. For the two random
// methods the same seed is run with 1, 2, 3 and 4 paths and each run is compared with the one
// before. If a path's draws depended on the number of paths, earlier balances would disappear.
TEST(cli_risk, a_path_is_the_same_however_many_are_drawn) {
    for (const char* method : {"bootstrap", "lognormal"}) {
        SCOPED_TRACE(method);
        std::vector<std::vector<double>> fewer;
        std::int64_t fewer_succeeded = 0;
        for (qsizetype paths = 1; paths <= 4; ++paths) {
            const QJsonObject json = json_of(typical_args() + QStringList{"--risk", method, "--seed", "7",
                                                                          "--paths", QString::number(paths)});
            const std::vector<std::vector<double>> more = sorted_balances(json, paths);
            const std::int64_t succeeded = json["succeeded"].toInteger();
            // One more path adds one balance at every age and keeps every earlier one.
            for (std::size_t a = 0; a < more.size() && paths > 1; ++a) {
                // The first run has nothing to compare with, and fewer is still empty then, which
                // is why the loop condition also asks for paths > 1. std::includes counts
                // duplicates, so two paths that both stand at 0 must still be two zeros in the
                // larger run.
                std::vector<double> earlier = fewer[a];
                EXPECT_TRUE(std::includes(more[a].begin(), more[a].end(), earlier.begin(), earlier.end()))
                    << "age index " << a << " with " << paths << " paths";
            }
            if (paths > 1) {
                // The added path either lasts or does not, so the count may grow by one or stay,
                // but it must not fall.
                EXPECT_TRUE(succeeded == fewer_succeeded || succeeded == fewer_succeeded + 1);
            }
            fewer = more;
            fewer_succeeded = succeeded;
        }
    }
}

// args are appended to the typical plan. err is the message alone; the loop adds the program's
// name in front and the newline behind. It is a std::string so that it can hold both literals and
// the texts the msg_ functions build.
struct refusal_case {
    const char* name;
    QStringList args;
    std::string err;
};

TEST(cli_risk, refusals_exit_2_naming_the_option_or_field) {
    const QStringList plan = typical_args();
    // The rows up to the malformed year ranges concern single options and their combinations; the
    // later ones depend on the plan or the market table. Some messages carry derived numbers: 150
    // saving years and 60 drawing make 210; 25 and 30 make 55, against 33 rows from 1928 to 1960;
    // 100,000 paths of 70 + 40 years make 11,000,000. Changing a row's options, or the typical
    // plan's ages, means working out its message again.
    const refusal_case cases[] = {
        {"unknown method",
         {"--risk", "montecarlo"},
         "--risk: unknown method 'montecarlo'; use history, bootstrap or lognormal"},
        {"a setting without --risk", {"--paths", "100"}, "--paths goes with --risk bootstrap or lognormal"},
        {"a flag without --risk", {"--indexed"}, "--indexed goes with --risk"},
        {"paths beside history",
         {"--risk", "history", "--paths", "100"},
         "--paths goes with --risk bootstrap or lognormal"},
        {"seed beside history",
         {"--risk", "history", "--seed", "3"},
         "--seed goes with --risk bootstrap or lognormal"},
        {"volatility beside shuffled history",
         {"--risk", "bootstrap", "--volatility-saving", "20"},
         "--volatility-saving goes with --risk lognormal"},
        {"inflation beside history",
         {"--risk", "history", "--inflation", "3"},
         "--inflation goes with --risk lognormal"},
        {"market beside random markets",
         {"--risk", "lognormal", "--market", "damodaran"},
         "--market goes with --risk history or bootstrap"},
        {"years beside random markets",
         {"--risk", "lognormal", "--market-years", "1928:2024"},
         "--market-years goes with --risk history or bootstrap"},
        {"stock share beside random markets",
         {"--risk", "lognormal", "--stocks-drawing", "40"},
         "--stocks-drawing goes with --risk history or bootstrap"},
        {"with --compare",
         {"--risk", "history", "--compare", "a.corvantis", "b.corvantis"},
         "--compare cannot be combined with --risk"},
        {"with --vary",
         {"--risk", "history", "--vary", "growth=5:9:1"},
         "--vary cannot be combined with --risk"},
        {"with a schedule",
         {"--risk", "history", "--format", "csv", "--schedule", "max"},
         "--schedule cannot be combined with --risk"},
        {"with a report",
         {"--risk", "history", "--report", "risk.pdf"},
         "--report cannot be combined with --risk"},
        {"a share that is not a number",
         {"--risk", "history", "--stocks-saving", "most"},
         "--stocks-saving: \"most\" is not a number"},
        {"a decimal comma", {"--risk", "history", "--fee", "0,5"}, "--fee: \"0,5\" is not a number"},
        {"paths not whole",
         {"--risk", "bootstrap", "--paths", "1.5"},
         "--paths: \"1.5\" is not a whole number"},
        {"confidence not whole",
         {"--risk", "history", "--confidence", "95.5"},
         "--confidence: \"95.5\" is not a whole number"},
        {"negative seed",
         {"--risk", "lognormal", "--seed", "-1"},
         "--seed: \"-1\" is not a whole number from 0 to 18,446,744,073,709,551,615"},
        {"seed beyond 64 bits",
         {"--risk", "lognormal", "--seed", "18446744073709551616"},
         "--seed: \"18446744073709551616\" is not a whole number from 0 to 18,446,744,073,709,551,615"},
        {"years with a dash",
         {"--risk", "history", "--market-years", "1928-1960"},
         "--market-years 1928-1960: write it as FROM:TO, such as 1928:2024"},
        {"years not whole",
         {"--risk", "history", "--market-years", "1928:1960.5"},
         "--market-years 1928:1960.5: write it as FROM:TO, such as 1928:2024"},

        // Refused by the engine once the plan is known, in its words.
        {"no desired distribution", {"--risk", "history", "--desired", "0"}, msg_risk_desired_distribution},
        {"more than 200 years",
         {"--risk", "lognormal", "--current-age", "0", "--end-age", "150", "--years", "60"},
         "Market risk simulates at most 200 years; this plan has 210. Shorten the years from Current Age to "
         "End "
         "Age or the Desired Distribution Period."},
        {"unknown market",
         {"--risk", "bootstrap", "--market", "nasdaq"},
         "Market must be shiller or damodaran."},
        {"years outside the table",
         {"--risk", "history", "--market-years", "1860:1990"},
         "Years of the market must be within 1871\u20132022."},
        {"years in the wrong order",
         {"--risk", "bootstrap", "--market-years", "1950:1950"},
         msg_risk_market_years_order},
        {"stock share above 100",
         {"--risk", "history", "--stocks-saving", "100.5"},
         msg_risk_stocks_saving()},
        {"stock share below 0", {"--risk", "bootstrap", "--stocks-drawing", "-1"}, msg_risk_stocks_drawing()},
        {"fee above 10", {"--risk", "lognormal", "--fee", "10.5"}, msg_risk_fee()},
        {"no paths", {"--risk", "bootstrap", "--paths", "0"}, msg_risk_paths()},
        {"too many paths", {"--risk", "lognormal", "--paths", "100,001"}, msg_risk_paths()},
        {"volatility above 100",
         {"--risk", "lognormal", "--volatility-saving", "100.5"},
         msg_risk_volatility_saving()},
        {"negative volatility",
         {"--risk", "lognormal", "--volatility-drawing", "-0.1"},
         msg_risk_volatility_drawing()},
        {"inflation beyond 50", {"--risk", "lognormal", "--inflation", "50.5"}, msg_inflation_range()},
        {"confidence below 50", {"--risk", "history", "--confidence", "49"}, msg_risk_confidence()},
        {"confidence above 100", {"--risk", "bootstrap", "--confidence", "101"}, msg_risk_confidence()},
        {"too little history",
         {"--risk", "history", "--market", "damodaran", "--market-years", "1928:1960", "--years", "30"},
         "This plan needs 55 years of history; 1928\u20131960 holds 33."},
        {"too many paths for the years",
         {"--risk", "bootstrap", "--paths", "100,000", "--current-age", "0", "--end-age", "70", "--years",
          "40"},
         "Paths \u00d7 years must be at most 10,000,000; 100,000 paths of 110 years make 11,000,000."},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A field option given again overrides the plan's: the last value counts.
        const cli_result r = run_cli(plan + c.args);
        // A refusal has to be the one line on the error stream and nothing on standard output, so
        // a script reading the output never receives part of a result. The exact comparison also
        // rules out a second message for the same run.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.toStdString(), "corvantis-cli: " + c.err + "\n");
        EXPECT_EQ(r.out.toStdString(), "");
    }
}

} // namespace
} // namespace corvantis
