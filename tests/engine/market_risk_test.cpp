// Market risk worked by hand on a few invented years: each expected double is the rule's arithmetic written
// out for that case. Rates are mostly powers of two, so that most balances are exact and the few divisions
// are written as the single division the rule makes.
#include "engine/market_risk.h"
#include "same_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace corvantis {
namespace {

// A year of an invented table from 2000 on. Bonds are set apart from stocks so that a share read wrongly
// shows in the figures.
struct invented_year {
    // Rates are fractions, not percentages: 0.5 is a gain of 50 % and -0.5 a loss of half.
    double stocks;
    double inflation;
    // Last and with a default, so that a row can be written as stocks and inflation alone. Note
    // that market_year takes bonds before inflation, the other way round from a row written here.
    double bonds = 0.75;
};

// The year is taken from the number of rows already added, read before the push: the first row is
// 2000, the second 2001 and so on without gaps.
std::vector<market_year> invented(std::initializer_list<invented_year> years) {
    std::vector<market_year> rows;
    for (const invented_year& y : years)
        rows.push_back({2000 + static_cast<std::int64_t>(rows.size()), y.stocks, y.bonds, y.inflation});
    return rows;
}

// The callers hold the rows in a vector that outlives the table made from them.
market_table table_of(const std::vector<market_year>& years) {
    return {"invented", "Invented years", "", years};
}

// 64 to 65 with no growth on 1,000: a Final Account Value of exactly 1,000 for drawing only.
constexpr projection_inputs thousand_at_65(double desired, std::int64_t years) {
    // One saving year at no growth leaves the principal as it is, so the years drawn start at 65
    // from a round 1,000 and every later figure can be worked out in the head.
    return {.current_age = 64,
            .end_age = 65,
            .growth_percent = 0.0,
            .annual_contrib = 0.0,
            .starting_principal = 1'000.0,
            .lt_cap_gains_tax_percent = 15.0,
            .distribution_years = years,
            .desired_annual_distribution_input = desired};
}

// 63 to 65 (two saving years), then one drawing year.
constexpr projection_inputs from_63(double principal, double contribution, double desired) {
    // The growth of 7 % must not show in a market run, where the saving years take their rates
    // from the table: the case that saves 100 a year at a rate of 0 expects 1,100 and 1,200.
    return {.current_age = 63,
            .end_age = 65,
            .growth_percent = 7.0,
            .annual_contrib = contribution,
            .starting_principal = principal,
            .lt_cap_gains_tax_percent = 15.0,
            .distribution_years = 1,
            .desired_annual_distribution_input = desired};
}

// History drawing only, all in stocks, so that each year's rate is its stocks figure.
risk_settings drawing_in_stocks() {
    // Cases start from these settings and change only what they are about. The bond figure of 0.75
    // therefore has no weight unless a case lowers a stock share.
    risk_settings s;
    s.method = risk_method::history;
    s.stocks_saving_percent = 100.0;
    s.stocks_drawing_percent = 100.0;
    s.drawing_only = true;
    return s;
}

// Takes the settings by value and returns the changed copy, so that a variation can be written
// inside a case's initializer and the settings passed in stay as they were, as the second run of
// two_paths needs.
template <class change> risk_settings with(risk_settings s, change&& apply) {
    apply(s);
    return s;
}

// The sizes are compared first because std::equal with three iterators reads as many elements from
// b as a has, and would run past the end of a shorter b.
bool same_series(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same_bits);
}

// For failure messages only: std::to_string keeps six decimals, so two series that differ in their
// last bits can print the same.
std::string text_of(const std::vector<double>& series) {
    std::string text;
    for (double v : series)
        text += std::to_string(v) + " ";
    return text;
}

// One path: a history exactly as long as the path, or one lognormal path.
struct path_case {
    const char* name;
    std::vector<market_year> years;
    projection_inputs plan;
    risk_settings settings;
    // One balance for each simulated year, taken after that year's return and its contribution or
    // withdrawal. From the first shortfall on they are 0.
    std::vector<double> balances;
    std::vector<double> todays_dollars;
    // Age of the first withdrawal that could not be paid in full; empty when all were paid.
    std::optional<std::int64_t> failure_age;
    // Counts withdrawals paid in full. The one that falls short is not counted, so a failure in
    // the first drawing year gives 0.
    std::int64_t years_paid;
    // W in the cases below: the largest first withdrawal the path can sustain. For each drawing
    // year, take what the starting balance would have grown to untouched and divide it by what
    // withdrawals of 1 would have grown to, this year's included; W is the smallest result. With
    // rates 0, -0.5, 0 the divisors are 1, then 1 × 0.5 + 1 = 1.5, then 1.5 + 1 = 2.5, giving
    // 1,000, 333.33 and 200, so W is 200.
    double max_withdrawal;
};

void PrintTo(const path_case& c, std::ostream* os) {
    *os << c.name;
}

// Lognormal path 0 of seed 7 at 5 % and 10 % volatility: the rates of years 1 and 2, worked out from the
// SplitMix64 elements 1 to 4 and Box-Muller (z = 0.98847433231873530, then -1.8642558067312274).
constexpr double seed7_r1 = 0x1.45d26d0ee4738p-3;
// Each rate is 1.05 × e^(0.1 × z) - 1: about 1.05 × e^0.0988 - 1 = 0.159 for year 1 and 1.05 ×
// e^-0.1864 - 1 = -0.129 for year 2. Hexadecimal literals give the exact doubles without a decimal
// rounding.
constexpr double seed7_r2 = -0x1.0756defdc3520p-3;
// About 1,059.09 after the first year and 822.91 after the second. The operations stand in the
// order of the rule, return first and withdrawal second, because a rearranged formula could round
// to a different last bit.
constexpr double seed7_b1 = 1000.0 * (1.0 + seed7_r1) - 100.0;
constexpr double seed7_b2 = seed7_b1 * (1.0 + seed7_r2) - 100.0;
constexpr double price_2_5 = 1.0 + 2.5 / 100.0;

class one_path : public testing::TestWithParam<path_case> {};

// Checks one path through both entry points, the full run and the recomputation of a single path,
// against the same figures, so the two cannot drift apart unnoticed.
TEST_P(one_path, follows_the_rules_by_hand) {
    const path_case& c = GetParam();
    const market_table table = table_of(c.years);
    const std::optional<risk_result> result = run_market_risk(c.plan, c.settings, table, 1);
    // Asserted and not merely expected, since the lines below read through the optional.
    ASSERT_TRUE(result);
    // A history has one path only when the table is exactly as long as the path; another row would
    // add a starting year and the percentiles would no longer be this path.
    ASSERT_EQ(result->paths, 1);
    // With a single path every percentile is that path, whatever its rank.
    for (std::size_t j = 0; j < risk_percentile_ranks.size(); ++j) {
        EXPECT_TRUE(same_series(result->percentiles[j], c.balances)) << text_of(result->percentiles[j]);
        EXPECT_TRUE(same_series(result->percentiles_todays_dollars[j], c.todays_dollars))
            << text_of(result->percentiles_todays_dollars[j]);
    }
    EXPECT_EQ(result->succeeded, c.failure_age ? 0 : 1);
    using failures = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // Pairs of an age and the number of paths that failed at it; ages without a failure are left
    // out, so a path that succeeds gives an empty list.
    const failures expected_failures = c.failure_age ? failures{{*c.failure_age, 1}} : failures{};
    EXPECT_EQ(result->failure_ages, expected_failures);
    EXPECT_TRUE(same_bits(result->safe_withdrawal, c.max_withdrawal)) << result->safe_withdrawal;
    // Cycles belong to starting years in the table, so a lognormal run must report none.
    if (c.settings.method == risk_method::history) {
        ASSERT_EQ(result->cycles.size(), 1u);
        const risk_cycle& cycle = result->cycles.front();
        EXPECT_EQ(cycle.start_year, 2000);
        EXPECT_EQ(cycle.succeeded, !c.failure_age);
        EXPECT_EQ(cycle.years_paid, c.years_paid);
        // The final balance is in nominal dollars, not today's.
        EXPECT_TRUE(same_bits(cycle.final_balance, c.balances.back()));
        EXPECT_TRUE(same_bits(cycle.max_withdrawal, c.max_withdrawal));
    } else {
        EXPECT_TRUE(result->cycles.empty());
    }

    // Path 0 computed on its own. For the lognormal case this also shows that the path can be
    // drawn again from the seed and its number.
    const risk_path path = market_risk_path(c.plan, c.settings, table, 0);
    EXPECT_TRUE(same_series(path.balances, c.balances));
    EXPECT_TRUE(same_series(path.balances_todays_dollars, c.todays_dollars));
    EXPECT_EQ(path.failure_age, c.failure_age);
    EXPECT_EQ(path.years_paid, c.years_paid);
    EXPECT_TRUE(same_bits(path.max_withdrawal, c.max_withdrawal));
}

// A drawing year first applies its rate and then pays the withdrawal. If the balance is too small,
// nothing counts as paid and the balance drops to 0 for good. Today's dollars divide by prices
// including the year's own inflation, while an indexed withdrawal rises only with the years before
// it: with inflation of 0.5 and 0.25 the first balance is divided by 1.5, yet the withdrawals are
// 200, 300 and 375.
INSTANTIATE_TEST_SUITE_P(
    hand_worked, one_path,
    testing::Values(
        // W: min(1,000 × 0.5 / 1, 1,000 × 0.5 / 2, 1,000 × 0.5 / 3).
        path_case{"shortfall_in_the_first_year",
                  invented({{-0.5, 0.0}, {0.0, 0.0}, {0.0, 0.0}}),
                  thousand_at_65(600.0, 3),
                  drawing_in_stocks(),
                  {0.0, 0.0, 0.0},
                  {0.0, 0.0, 0.0},
                  65,
                  0,
                  500.0 / 3.0},
        // 1,000 - 400 = 600; 600 × 0.5 = 300 < 400. W: min(1,000, 500 / 1.5, 500 / 2.5).
        path_case{"shortfall_in_a_middle_year",
                  invented({{0.0, 0.0}, {-0.5, 0.0}, {0.0, 0.0}}),
                  thousand_at_65(400.0, 3),
                  drawing_in_stocks(),
                  {600.0, 0.0, 0.0},
                  {600.0, 0.0, 0.0},
                  66,
                  1,
                  200.0},
        // 600, 200, then 100 < 400. W: min(1,000, 1,000 / 2, 500 / 2).
        path_case{"shortfall_in_the_last_year",
                  invented({{0.0, 0.0}, {0.0, 0.0}, {-0.5, 0.0}}),
                  thousand_at_65(400.0, 3),
                  drawing_in_stocks(),
                  {600.0, 200.0, 0.0},
                  {600.0, 200.0, 0.0},
                  67,
                  2,
                  250.0},
        // A balance that exactly meets the withdrawal pays it in full.
        path_case{"paid_down_to_exactly_nothing",
                  invented({{0.0, 0.0}, {0.0, 0.0}}),
                  thousand_at_65(500.0, 2),
                  drawing_in_stocks(),
                  {500.0, 0.0},
                  {500.0, 0.0},
                  std::nullopt,
                  2,
                  500.0},
        // Prices rise 1.5, then 1.875, then stay.
        path_case{"level_withdrawals",
                  invented({{0.0, 0.5}, {0.0, 0.25}, {0.0, 0.0}}),
                  thousand_at_65(200.0, 3),
                  drawing_in_stocks(),
                  {800.0, 600.0, 400.0},
                  {800.0 / 1.5, 600.0 / 1.875, 400.0 / 1.875},
                  std::nullopt,
                  3,
                  1000.0 / 3.0},
        // Withdrawals of 200, 300 and 375; W: min(1,000, 1,000 / 2.5, 1,000 / 4.375).
        path_case{"indexed_withdrawals",
                  invented({{0.0, 0.5}, {0.0, 0.25}, {0.0, 0.0}}),
                  thousand_at_65(200.0, 3),
                  with(drawing_in_stocks(), [](risk_settings& s) { s.indexed = true; }),
                  {800.0, 500.0, 125.0},
                  {800.0 / 1.5, 500.0 / 1.875, 125.0 / 1.875},
                  std::nullopt,
                  3,
                  1000.0 / 4.375},
        // r = 0.5 × 0.5 + 0.5 × 0.25 - 0.0625 = 0.3125.
        path_case{"fees_come_off_the_blended_rate",
                  invented({{0.5, 0.0, 0.25}}),
                  thousand_at_65(100.0, 1),
                  with(drawing_in_stocks(),
                       [](risk_settings& s) {
                           // Half stocks makes the bond rate count, and 6.25 % is 1/16, so the
                           // blended rate stays exact. 1,000 × 1.3125 = 1,312.5, less 100 leaves
                           // 1,212.5; with one drawing year W is the whole 1,312.5.
                           s.stocks_drawing_percent = 50.0;
                           s.fee_percent = 6.25;
                       }),
                  {1212.5},
                  {1212.5},
                  std::nullopt,
                  1,
                  1312.5},
        // Saving at 0 with 100 a year: 1,100 and 1,200, then 600 < 700 at End Age. W: 1,200 × 0.5 / 1.
        path_case{"whole_plan_short_at_end_age",
                  invented({{0.0, 0.0}, {0.0, 0.0}, {-0.5, 0.0}}),
                  from_63(1'000.0, 100.0, 700.0),
                  with(drawing_in_stocks(), [](risk_settings& s) { s.drawing_only = false; }),
                  {1100.0, 1200.0, 0.0},
                  {1100.0, 1200.0, 0.0},
                  65,
                  0,
                  600.0},
        path_case{"nothing_saved_sustains_nothing",
                  invented({{0.5, 0.0}}),
                  projection_inputs{.current_age = 64,
                                    .end_age = 65,
                                    .growth_percent = 0.0,
                                    .annual_contrib = 0.0,
                                    .starting_principal = 0.0,
                                    .lt_cap_gains_tax_percent = 15.0,
                                    .distribution_years = 1,
                                    .desired_annual_distribution_input = 100.0},
                  drawing_in_stocks(),
                  {0.0},
                  {0.0},
                  65,
                  0,
                  0.0},
        // A year that loses more than everything: W = 1,000 × -0.5 / 1 is below 0.
        path_case{"a_loss_beyond_everything_sustains_nothing",
                  invented({{-1.5, 0.0}}),
                  thousand_at_65(100.0, 1),
                  drawing_in_stocks(),
                  {0.0},
                  {0.0},
                  65,
                  0,
                  0.0},
        // Drawing at the plan's 5 % from 1,000, 100 a year, prices rising 2.5 % a year.
        path_case{"one_lognormal_path",
                  invented({{0.0, 0.0}}),
                  thousand_at_65(100.0, 2),
                  with(drawing_in_stocks(),
                       [](risk_settings& s) {
                           // The seed and the path count belong to the seed7 constants above;
                           // another seed needs new ones. The table has one row for a path of two
                           // years, which is enough because its rows are not used. W is the
                           // smaller of about 1,159.09 and 1,010.06 / 1.871 = 539.73, so the
                           // second year decides.
                           s.method = risk_method::lognormal;
                           s.paths = 1;
                           s.seed = 7;
                       }),
                  {seed7_b1, seed7_b2},
                  {seed7_b1 / price_2_5, seed7_b2 / (price_2_5 * price_2_5)},
                  std::nullopt,
                  2,
                  std::min(1000.0 * (1.0 + seed7_r1),
                           (1000.0 * ((1.0 + seed7_r1) * (1.0 + seed7_r2))) / ((1.0 + seed7_r2) + 1.0))}),
    [](const auto& info) { return std::string(info.param.name); });

// Two paths: at n = 2 the 5th, 25th and 50th percentiles are the lower balance (rank 1) and the 75th and
// 95th the higher (rank 2); at 95 % confidence the safe withdrawal is the lower W (m = 2), at 50 % the
// higher.
struct two_path_case {
    const char* name;
    std::vector<market_year> years;
    projection_inputs plan;
    risk_settings settings;
    // Percentiles are ranked separately at each age. In both cases below the same path is the
    // lower one at every age, in nominal and in today's dollars, so each series can be written as
    // one whole path.
    std::vector<double> lower, higher;               // nominal, one an age
    std::vector<double> lower_todays, higher_todays; // in today's dollars
    // Ranked apart from the balances: the safe withdrawal comes from the W of each path.
    double lower_w, higher_w;
    // In order of starting year. Left empty for a shuffled run, which must report no cycles.
    std::vector<risk_cycle> cycles; // history only
};

void PrintTo(const two_path_case& c, std::ostream* os) {
    *os << c.name;
}

class two_paths : public testing::TestWithParam<two_path_case> {};

// Runs each case twice, at the confidence it was given and at 50 %, because with two paths that is
// what moves the safe withdrawal from one W to the other.
TEST_P(two_paths, give_percentiles_by_rank_and_the_safe_withdrawal_by_confidence) {
    const two_path_case& c = GetParam();
    const market_table table = table_of(c.years);
    const auto result = run_market_risk(c.plan, c.settings, table, 1);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->paths, 2);
    EXPECT_EQ(result->succeeded, 2);
    EXPECT_EQ(result->success_rate, 1.0);
    EXPECT_TRUE(result->failure_ages.empty());
    for (std::size_t j = 0; j < risk_percentile_ranks.size(); ++j) {
        // The rank is the percentile's share of n rounded up: the 50th of two gives 1, the 75th
        // gives 1.5 and so 2. The result is a balance of one path, never a mean of both.
        const bool high = risk_percentile_ranks[j] > 50;
        EXPECT_TRUE(same_series(result->percentiles[j], high ? c.higher : c.lower))
            << risk_percentile_ranks[j] << ": " << text_of(result->percentiles[j]);
        EXPECT_TRUE(
            same_series(result->percentiles_todays_dollars[j], high ? c.higher_todays : c.lower_todays))
            << risk_percentile_ranks[j] << ": " << text_of(result->percentiles_todays_dollars[j]);
    }
    // At 95 % confidence 0.95 × 2 = 1.9 rounds up to 2, so both paths must sustain the amount and
    // the lower W sets it. At 50 % one path is enough.
    EXPECT_TRUE(same_bits(result->safe_withdrawal, c.lower_w)) << result->safe_withdrawal;
    const auto at_half = run_market_risk(
        c.plan, with(c.settings, [](risk_settings& s) { s.confidence_percent = 50; }), table, 1);
    ASSERT_TRUE(at_half);
    EXPECT_TRUE(same_bits(at_half->safe_withdrawal, c.higher_w)) << at_half->safe_withdrawal;

    // The sizes must agree before the loop indexes both lists; for a shuffled run this is also the
    // check that there are no cycles.
    ASSERT_EQ(result->cycles.size(), c.cycles.size());
    for (std::size_t at = 0; at < c.cycles.size(); ++at) {
        const risk_cycle& got = result->cycles[at];
        const risk_cycle& want = c.cycles[at];
        EXPECT_EQ(got.start_year, want.start_year);
        EXPECT_EQ(got.succeeded, want.succeeded);
        EXPECT_EQ(got.years_paid, want.years_paid);
        EXPECT_TRUE(same_bits(got.final_balance, want.final_balance)) << got.final_balance;
        EXPECT_TRUE(same_bits(got.max_withdrawal, want.max_withdrawal)) << got.max_withdrawal;
    }
}

INSTANTIATE_TEST_SUITE_P(
    hand_worked, two_paths,
    testing::Values(
        // 64 to 65 on 1,000 with 100 a year, then one year of 500; saving all in stocks, drawing half.
        // From 2000: 1,000 × 1.5 + 100 = 1,600 (prices 1.25); r = 0.5 × -0.5 + 0.5 × 0 = -0.25, 1,200 - 500.
        // From 2001: 1,000 × 0.5 + 100 = 600; r = 0.5 × 0.25 + 0.5 × 0.5 = 0.375, 825 - 500 (prices 1.5).
        two_path_case{"one_plus_one_year_plan_on_three_years_of_history",
                      invented({{0.5, 0.25, 0.25}, {-0.5, 0.0, 0.0}, {0.25, 0.5, 0.5}}),
                      projection_inputs{.current_age = 64,
                                        .end_age = 65,
                                        .growth_percent = 7.0,
                                        .annual_contrib = 100.0,
                                        .starting_principal = 1'000.0,
                                        .lt_cap_gains_tax_percent = 15.0,
                                        .distribution_years = 1,
                                        .desired_annual_distribution_input = 500.0},
                      with(drawing_in_stocks(),
                           [](risk_settings& s) {
                               // Saving and drawing together last two years, so a table of three
                               // rows has 3 - 2 + 1 = 2 starting years, 2000 and 2001.
                               s.drawing_only = false;
                               // Differs from the saving share of 100, so a run that used one
                               // share for both phases would give other balances: from 2000 the
                               // drawing year would lose 0.5 instead of 0.25.
                               s.stocks_drawing_percent = 50.0;
                           }),
                      {600.0, 325.0},
                      {1600.0, 700.0},
                      {600.0, 325.0 / 1.5},
                      {1280.0, 560.0},
                      825.0,
                      1200.0,
                      {{2000, true, 1, 700.0, 1200.0}, {2001, true, 1, 325.0, 825.0}}},
        // Seed 3 draws rows 2000 then 2002 for path 0, and 2002 then 2001 for path 1.
        // Path 0: 1,500 - 100, then 1,575 - 100 (prices 1, then 1.5); W = min(1,500, 1,687.5 / 2.125).
        // Path 1: 1,125 - 100 (prices 1.5), then 768.75 - 100 (1.875); W = min(1,125, 843.75 / 1.75).
        two_path_case{"two_shuffled_paths",
                      invented({{0.5, 0.0}, {-0.25, 0.25}, {0.125, 0.5}}),
                      thousand_at_65(100.0, 2),
                      with(drawing_in_stocks(),
                           [](risk_settings& s) {
                               // The expected rows hold for this seed and this table of three
                               // rows; changing either can change the draws. A drawn row brings
                               // its stocks and its inflation together, so path 1 has prices of
                               // 1.5 from 2002 and then 1.5 × 1.25 = 1.875 from 2001.
                               s.method = risk_method::bootstrap;
                               s.paths = 2;
                               s.seed = 3;
                           }),
                      {1025.0, 668.75},
                      {1400.0, 1475.0},
                      {1025.0 / 1.5, 668.75 / 1.875},
                      {1400.0, 1475.0 / 1.5},
                      843.75 / 1.75,
                      1687.5 / 2.125,
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving covers the ages 63 and 64, and the first withdrawal falls at End Age itself, 65, so a
// drawing only path starts there.
TEST(market_risk_run, names_each_age_of_the_path) {
    const std::vector<market_year> years = invented({{0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}});
    risk_settings s = drawing_in_stocks();
    s.drawing_only = false;
    const projection_inputs plan = from_63(1'000.0, 100.0, 100.0);
    EXPECT_EQ(run_market_risk(plan, s, table_of(years))->ages, (std::vector<std::int64_t>{63, 64, 65}));
    s.drawing_only = true;
    EXPECT_EQ(run_market_risk(plan, s, table_of(years))->ages, (std::vector<std::int64_t>{65}));
}

// From 2000 the balance doubles past the largest double and is then multiplied by 0: NaN. From 2001 it is 0.
TEST(market_risk_run, ranks_a_balance_that_is_no_number_above_every_number) {
    // Paths of three years on four rows give two starting years. The last row is there only to
    // complete the path from 2001.
    const std::vector<market_year> years = invented({{1.0, 0.0}, {-1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}});
    risk_settings s = drawing_in_stocks();
    s.drawing_only = false;
    // 1e308 doubled is more than a double can hold and becomes infinity, and infinity × 0 is NaN.
    // A plain less-than sort has no valid order for NaN, so the ranking has to place it by a rule
    // of its own.
    const projection_inputs plan = from_63(1e308, 0.0, 100.0);
    const auto result = run_market_risk(plan, s, table_of(years));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->paths, 2);
    for (std::size_t j = 0; j < risk_percentile_ranks.size(); ++j) {
        // Index 1 is age 64, after the second saving year: NaN from 2000, 0 from 2001.
        const double at_64 = result->percentiles[j][1];
        // NaN equals nothing, itself included, so it is tested with isnan. As the higher of two it
        // takes rank 2, the 75th and 95th percentiles, and leaves the others at 0.
        if (risk_percentile_ranks[j] > 50)
            EXPECT_TRUE(std::isnan(at_64)) << risk_percentile_ranks[j];
        else
            EXPECT_EQ(at_64, 0.0) << risk_percentile_ranks[j];
    }
}

// The flag is already set when the run starts, and the result must be an empty optional, not a
// partial one. The caller owns the flag, and being const it can only be read by the run.
TEST(market_risk_run, stops_and_returns_nothing_when_cancelled) {
    const std::atomic<bool> cancel{true};
    risk_settings s;
    s.method = risk_method::bootstrap;
    EXPECT_FALSE(run_market_risk(thousand_at_65(50.0, 30), s, 0, &cancel));
    // A flag that is present but not set must not stop the run, so it is the flag's value that
    // counts and not the pointer.
    const std::atomic<bool> go_on{false};
    EXPECT_TRUE(run_market_risk(thousand_at_65(50.0, 30), s, 0, &go_on));
}

} // namespace
} // namespace corvantis
