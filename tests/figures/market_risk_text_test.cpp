// What a market-risk run says in words: the headline lines, the verdict and the order of the worst start
// years, from results made by hand.
#include "figures/market_risk_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace corvantis {
namespace {

// Builds a result with only the method, the counts and the share filled in; the other settings
// keep their defaults, which several tests below rely on. paths must not be zero, or the share
// becomes NaN or infinite.
risk_result counted(risk_method method, std::int64_t succeeded, std::int64_t paths) {
    risk_result r;
    r.settings.method = method;
    r.paths = paths;
    r.succeeded = succeeded;
    // Both counts are converted before dividing, since integer division would turn 88 of 98 into
    // 0.
    r.success_rate = static_cast<double>(succeeded) / static_cast<double>(paths);
    return r;
}

struct success_case {
    const char* name;
    risk_method method;
    std::int64_t succeeded;
    std::int64_t paths;
    const char* line;
};

// GoogleTest finds this overload through the namespace of success_case, so it has to stay beside
// the struct. A failing case is then reported by name rather than as raw bytes.
void PrintTo(const success_case& c, std::ostream* os) {
    *os << c.name;
}

class success_line : public testing::TestWithParam<success_case> {};

TEST_P(success_line, counts_the_paths_and_rounds_the_share_to_a_tenth) {
    const success_case& c = GetParam();
    EXPECT_EQ(risk_success_line(counted(c.method, c.succeeded, c.paths)), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    cases, success_line,
    testing::Values(
        success_case{"history", risk_method::history, 88, 98,
                     "Lasts in 88 of 98 historical sequences (89.8 %)"},
        success_case{"shuffled_grouped", risk_method::bootstrap, 9'512, 10'000,
                     "Lasts in 9,512 of 10,000 shuffled histories (95.1 %)"},
        success_case{"random_grouped", risk_method::lognormal, 87'654, 100'000,
                     "Lasts in 87,654 of 100,000 random markets (87.7 %)"},
        success_case{"one_sequence", risk_method::history, 1, 1,
                     "Lasts in 1 of 1 historical sequence (100.0 %)"},
        success_case{"one_shuffled", risk_method::bootstrap, 0, 1,
                     "Lasts in 0 of 1 shuffled history (0.0 %)"},
        success_case{"one_market", risk_method::lognormal, 1, 1, "Lasts in 1 of 1 random market (100.0 %)"},
        // 6.25 %: a tie goes up, as by hand.
        success_case{"half_up", risk_method::bootstrap, 1, 16, "Lasts in 1 of 16 shuffled histories (6.3 %)"},
        // 99.99 % and 0.001 %: never all, never none, when the counts say otherwise.
        success_case{"short_of_all", risk_method::lognormal, 9'999, 10'000,
                     "Lasts in 9,999 of 10,000 random markets (99.9 %)"},
        success_case{"above_none", risk_method::lognormal, 1, 100'000,
                     "Lasts in 1 of 100,000 random markets (0.1 %)"},
        success_case{"none", risk_method::history, 0, 98, "Lasts in 0 of 98 historical sequences (0.0 %)"}),
    [](const testing::TestParamInfo<success_case>& info) { return std::string(info.param.name); });

TEST(safe_withdrawal_line, names_the_confidence_and_says_when_it_rises_with_inflation) {
    risk_result r = counted(risk_method::history, 88, 98);
    r.safe_withdrawal = 57'393.724;
    // Neither the confidence nor the inflation setting has been touched yet, so this line also
    // pins the defaults: 95 % and a fixed amount.
    EXPECT_EQ(risk_safe_withdrawal_line(r), "Safe withdrawal at 95 %: $57,393.72 a year");
    r.settings.indexed = true;
    r.settings.confidence_percent = 100;
    r.safe_withdrawal = 1'234'567.895;
    EXPECT_EQ(risk_safe_withdrawal_line(r),
              "Safe withdrawal at 100 %: $1,234,567.90 a year, rising with inflation");
    // The same result is reused, so indexed is still true here. An amount of zero is written out
    // as $0.00 and keeps the inflation wording.
    r.safe_withdrawal = 0.0;
    r.settings.confidence_percent = 50;
    EXPECT_EQ(risk_safe_withdrawal_line(r), "Safe withdrawal at 50 %: $0.00 a year, rising with inflation");
}

// "All" needs two things: as many years lasted as the period has, and a final balance above zero.
// 30 of 30 with nothing left therefore reads "30 of 30 years". A period of one year that ends with
// money left reads "its 1 year" instead of "all 1 years".
TEST(plan_rates_line, says_all_years_only_when_every_year_pays_in_full) {
    const struct {
        std::int64_t lasted;
        std::int64_t period;
        double final_balance;
        const char* line;
    } cases[] = {
        {30, 30, 591'341.74, "With the plan's own rates: the desired distribution lasts all 30 years"},
        {23, 30, 0.0, "With the plan's own rates: the desired distribution lasts 23 of 30 years"},
        // The last year emptied the account, paying only what was left.
        {30, 30, 0.0, "With the plan's own rates: the desired distribution lasts 30 of 30 years"},
        {1, 30, 0.0, "With the plan's own rates: the desired distribution lasts 1 of 30 years"},
        {1, 1, 5.0, "With the plan's own rates: the desired distribution lasts its 1 year"},
        // Nothing saved: the desired schedule has no rows.
        {0, 30, 0.0, "With the plan's own rates: the desired distribution lasts 0 of 30 years"},
    };
    for (const auto& c : cases) {
        headline_figures plan;
        plan.desired_years_lasted = c.lasted;
        plan.distribution_years = c.period;
        plan.desired_final_balance = c.final_balance;
        EXPECT_EQ(plan_rates_line(plan), c.line);
    }
}

// Both limits belong to the better verdict: 0.9 is still likely and 0.75 still uncertain. The
// neighbours just below show the edges, 88 / 98 = 0.898 and 7,499 / 10,000 = 0.7499.
TEST(verdict, reads_likely_from_90_percent_and_uncertain_from_75) {
    const struct {
        double rate;
        risk_verdict verdict;
        const char* word;
    } cases[] = {
        {1.0, risk_verdict::likely, "likely"},
        {0.9, risk_verdict::likely, "likely"},
        {88.0 / 98.0, risk_verdict::uncertain, "uncertain"},
        {0.75, risk_verdict::uncertain, "uncertain"},
        {7'499.0 / 10'000.0, risk_verdict::unlikely, "unlikely"},
        {0.0, risk_verdict::unlikely, "unlikely"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(verdict_of(c.rate), c.verdict);
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
        // addresses.
        EXPECT_STREQ(verdict_word(verdict_of(c.rate)), c.word);
    }
    // The share as a run computes it, 9 of 10, is exactly 0.9.
    EXPECT_EQ(verdict_of(counted(risk_method::bootstrap, 9'000, 10'000).success_rate), risk_verdict::likely);
}

TEST(risk_market_line, names_the_table_and_the_years_used_or_the_random_markets_rates) {
    // The method and the market are left at their defaults here, and the expected line shows these
    // to be a historical run on the Shiller table.
    risk_result r;
    r.settings.from_year = 1900;
    r.settings.to_year = 1980;
    EXPECT_EQ(risk_market_line(r), "US 1871\u20132022 (Shiller), using 1900\u20131980");
    r.settings.method = risk_method::bootstrap;
    r.settings.market = "damodaran";
    // With both years unset the line falls back to the table's full span. The years used above
    // could not stay as they are, since 1900 lies before this table's first year, 1928.
    r.settings.from_year.reset();
    r.settings.to_year.reset();
    EXPECT_EQ(risk_market_line(r),
              "US 1928\u20132024 (Damodaran, January 2025 edition), using 1928\u20132024");
    r.settings.method = risk_method::lognormal;
    // Only the saving volatility is set; the 10 % for drawing in the expected line is the default.
    // Rates are written without trailing zeros, so -1.0 becomes -1.
    r.settings.volatility_saving_percent = 12.5;
    r.settings.inflation_percent = -1.0;
    EXPECT_EQ(risk_market_line(r), "Random markets: volatility 12.5 % saving, 10 % drawing, inflation -1 %");
}

// The rows are built so that the later keys matter. 1901, 1902 and 1905 tie on 22 years and a zero
// balance, so the withdrawal puts 1901 last of the three, and the start year separates 1902 from
// 1905. 1903 comes before 1900 because 10,000 is less than 250,000, although both paid all 30
// years.
TEST(cycles_from_worst, orders_by_years_paid_then_final_balance_then_withdrawal_then_start_year) {
    risk_result r;
    // start year, succeeded, years paid, final balance, largest sustainable withdrawal
    r.cycles = {
        {1900, true, 30, 250'000.0, 71'000.0}, {1901, false, 22, 0.0, 52'000.0},
        {1902, false, 22, 0.0, 51'000.0},      {1903, true, 30, 10'000.0, 61'000.0},
        {1904, false, 25, 0.0, 55'000.0},      {1905, false, 22, 0.0, 51'000.0},
    };
    std::vector<std::int64_t> order;
    for (const risk_cycle& c : cycles_from_worst(r))
        order.push_back(c.start_year);
    EXPECT_EQ(order, (std::vector<std::int64_t>{1902, 1905, 1901, 1904, 1903, 1900}));
    EXPECT_TRUE(cycles_from_worst(risk_result{}).empty());
}

// The second argument is the length of the period, which a cycle doesn't carry itself. It also
// decides between "year" and "years", so 0 of 1 stays singular. The success flag picks the
// wording: a lasting cycle shows its remaining balance, a failing one its count of years.
TEST(risk_cycle_line, tells_a_lasting_start_year_by_what_is_left_and_a_failing_one_by_the_years_paid) {
    EXPECT_EQ(risk_cycle_line({1966, false, 22, 0.0, 52'123.454}, 30),
              "1966: 22 of 30 years paid in full; sustains up to $52,123.45 a year");
    EXPECT_EQ(risk_cycle_line({1929, true, 30, 12'345.666, 61'000.0}, 30),
              "1929: all 30 years paid, $12,345.67 left; sustains up to $61,000.00 a year");
    EXPECT_EQ(risk_cycle_line({1931, false, 0, 0.0, 0.0}, 1),
              "1931: 0 of 1 year paid in full; sustains up to $0.00 a year");
    EXPECT_EQ(risk_cycle_line({1932, true, 1, 5.0, 900.0}, 1),
              "1932: all 1 year paid, $5.00 left; sustains up to $900.00 a year");
}

} // namespace
} // namespace corvantis
