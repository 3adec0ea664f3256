// Which settings a plan runs with, and the one message that refuses each setting out of its range, in the
// order they are checked.
#include "engine/market_risk.h"
#include "engine/todays_dollars.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace corvantis {
namespace {

// Rows change copies of this plan. It has 25 saving years and 30 drawing years, as the
// risk_path_years test at the end shows, so a row that sets distribution_years to 176 asks for 25
// + 176 = 201 years.
constexpr const projection_inputs& typical = samples::market_risk_typical;

// One row of the table: an edit to the plan, an edit to default settings, and the refusal the two
// must bring. A row with two faults pins the order of the checks, because it expects the earlier
// check's message.
struct refusal_case {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture; nan can be used inside
    // one because it is a constant at namespace scope.
    void (*change_plan)(projection_inputs&);
    void (*change)(risk_settings&);
    // Empty when the plan and settings must be accepted. It owns its text because several messages
    // are strings built by a call.
    std::optional<std::string> message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// refusal_case; without it a failing row would be shown as raw bytes.
void PrintTo(const refusal_case& c, std::ostream* os) {
    *os << c.name;
}

// For rows whose point lies in the settings alone.
void plan_as_is(projection_inputs&) {}

class risk_refusals : public testing::TestWithParam<refusal_case> {};

// Each row starts from a fresh copy of the plan and from default settings, so no row depends on
// another. Comparing the whole optional fails on a missing refusal, an unexpected one and a wrong
// wording alike.
TEST_P(risk_refusals, name_the_first_setting_out_of_range) {
    const refusal_case& c = GetParam();
    projection_inputs plan = typical;
    c.change_plan(plan);
    risk_settings s;
    c.change(s);
    EXPECT_EQ(risk_refusal(plan, s), c.message);
}

// Ordered comparisons with NaN are false, so a check that only asked whether a share is below 0 or
// above 100 would let it through; the row that uses it requires a refusal.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A first year of 2030 is both outside the table and later than its last year, 2022; the range
// message must win over the order message. The row names become test names through the last
// argument, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    table, risk_refusals,
    testing::Values(
        refusal_case{"history_by_default", plan_as_is, [](risk_settings&) {}, std::nullopt},
        refusal_case{"no_desired_distribution",
                     [](projection_inputs& p) { p.desired_annual_distribution_input = 0.0; },
                     [](risk_settings&) {}, msg_risk_desired_distribution},
        refusal_case{"a_negative_desired_distribution_before_a_bad_fee",
                     [](projection_inputs& p) { p.desired_annual_distribution_input = -1.0; },
                     [](risk_settings& s) { s.fee_percent = 11.0; }, msg_risk_desired_distribution},
        refusal_case{"more_than_200_years_before_an_unknown_market",
                     [](projection_inputs& p) { p.distribution_years = 176; },
                     [](risk_settings& s) { s.market = "nasdaq"; },
                     "Market risk simulates at most 200 years; this plan has 201. Shorten the years from "
                     "Current Age to End Age or the Desired Distribution Period."},
        refusal_case{"more_than_200_drawing_years", [](projection_inputs& p) { p.distribution_years = 201; },
                     [](risk_settings& s) { s.drawing_only = true; },
                     "Market risk simulates at most 200 years; this plan has 201. Shorten the Desired "
                     "Distribution Period."},
        refusal_case{"drawing_only_leaves_the_saving_years_out",
                     [](projection_inputs& p) { p.distribution_years = 200; },
                     [](risk_settings& s) {
                         // Counted whole, this plan would have 25 + 200 = 225 years and be
                         // refused; drawing only leaves exactly 200, which is still allowed.
                         // History could not show this, as it would need 200 years from a table of
                         // 152.
                         s.method = risk_method::bootstrap;
                         s.drawing_only = true;
                     },
                     std::nullopt},
        refusal_case{"an_unknown_market", plan_as_is, [](risk_settings& s) { s.market = "nasdaq"; },
                     "Market must be shiller or damodaran."},
        refusal_case{"lognormal_needs_no_market", plan_as_is,
                     [](risk_settings& s) {
                         // Lognormal rates do not come from a market table, so neither the unknown
                         // market nor the year 1066 may be refused here.
                         s.method = risk_method::lognormal;
                         s.market = "nasdaq";
                         s.from_year = 1066;
                     },
                     std::nullopt},
        refusal_case{"a_year_before_the_table", plan_as_is, [](risk_settings& s) { s.from_year = 1870; },
                     "Years of the market must be within 1871–2022."},
        refusal_case{"a_year_after_the_table", plan_as_is,
                     [](risk_settings& s) {
                         // 2025 is one year past this table. The message must quote the limits of
                         // the chosen market, not the 1871–2022 of the default one.
                         s.market = "damodaran";
                         s.to_year = 2025;
                     },
                     "Years of the market must be within 1928–2024."},
        refusal_case{"a_first_year_after_the_table_before_its_order", plan_as_is,
                     [](risk_settings& s) { s.from_year = 2030; },
                     "Years of the market must be within 1871–2022."},
        refusal_case{"one_year", plan_as_is,
                     [](risk_settings& s) {
                         // Equal years lie within the table but span a single year, and the order
                         // message answers that too: the last year must be later than the first.
                         s.method = risk_method::bootstrap;
                         s.from_year = 1950;
                         s.to_year = 1950;
                     },
                     msg_risk_market_years_order},
        refusal_case{"two_years_suffice_a_shuffled_history", plan_as_is,
                     [](risk_settings& s) {
                         // A shuffled path can use a row more than once, so two rows fill all 55
                         // years of the plan. A history would need 55 consecutive years.
                         s.method = risk_method::bootstrap;
                         s.from_year = 1950;
                         s.to_year = 1951;
                     },
                     std::nullopt},
        refusal_case{"years_reversed", plan_as_is,
                     [](risk_settings& s) {
                         // Both years are within 1871–2022, so the range check passes and only
                         // their order is wrong.
                         s.from_year = 1990;
                         s.to_year = 1950;
                     },
                     msg_risk_market_years_order},
        refusal_case{"stocks_while_saving_above_100", plan_as_is,
                     [](risk_settings& s) { s.stocks_saving_percent = 100.5; }, msg_risk_stocks_saving()},
        refusal_case{"stocks_while_saving_nan", plan_as_is,
                     [](risk_settings& s) { s.stocks_saving_percent = nan; }, msg_risk_stocks_saving()},
        refusal_case{"stocks_while_drawing_below_0", plan_as_is,
                     [](risk_settings& s) { s.stocks_drawing_percent = -1.0; }, msg_risk_stocks_drawing()},
        refusal_case{"all_in_bonds_and_all_in_stocks", plan_as_is,
                     [](risk_settings& s) {
                         // Both ends of the 0 to 100 range are allowed, for either share.
                         s.stocks_saving_percent = 0.0;
                         s.stocks_drawing_percent = 100.0;
                     },
                     std::nullopt},
        refusal_case{"lognormal_ignores_the_stock_shares", plan_as_is,
                     [](risk_settings& s) {
                         // Stock shares blend the columns of a market table, which a lognormal
                         // path does not use, so even 500 passes.
                         s.method = risk_method::lognormal;
                         s.stocks_saving_percent = 500.0;
                     },
                     std::nullopt},
        refusal_case{"a_fee_above_10", plan_as_is, [](risk_settings& s) { s.fee_percent = 10.5; },
                     msg_risk_fee()},
        refusal_case{"a_negative_fee", plan_as_is,
                     [](risk_settings& s) {
                         // Unlike the stock shares, the fee is still checked for a lognormal run.
                         s.method = risk_method::lognormal;
                         s.fee_percent = -0.1;
                     },
                     msg_risk_fee()},
        refusal_case{"a_fee_of_10", plan_as_is, [](risk_settings& s) { s.fee_percent = 10.0; }, std::nullopt},
        refusal_case{"no_paths", plan_as_is,
                     [](risk_settings& s) {
                         // The method matters here: under history the same zero is accepted
                         // further down, since there the starting years in the table decide how
                         // many paths there are.
                         s.method = risk_method::bootstrap;
                         s.paths = 0;
                     },
                     msg_risk_paths()},
        refusal_case{"too_many_paths", plan_as_is,
                     [](risk_settings& s) {
                         // One path over the limit. At 55 years this makes 5,500,055 path years,
                         // well under 10,000,000, so only the limit on the count itself can refuse
                         // it.
                         s.method = risk_method::lognormal;
                         s.paths = 100'001;
                     },
                     msg_risk_paths()},
        refusal_case{"history_ignores_the_paths", plan_as_is, [](risk_settings& s) { s.paths = 0; },
                     std::nullopt},
        refusal_case{"volatility_while_saving_above_100", plan_as_is,
                     [](risk_settings& s) {
                         // The method has to be set for this refusal: under history even a
                         // volatility of 200 passes, as a later row shows.
                         s.method = risk_method::lognormal;
                         s.volatility_saving_percent = 100.1;
                     },
                     msg_risk_volatility_saving()},
        refusal_case{"volatility_while_drawing_below_0", plan_as_is,
                     [](risk_settings& s) {
                         s.method = risk_method::lognormal;
                         s.volatility_drawing_percent = -1.0;
                     },
                     msg_risk_volatility_drawing()},
        refusal_case{"history_ignores_the_volatilities", plan_as_is,
                     [](risk_settings& s) { s.volatility_saving_percent = 200.0; }, std::nullopt},
        refusal_case{"inflation_above_50", plan_as_is,
                     [](risk_settings& s) {
                         s.method = risk_method::lognormal;
                         s.inflation_percent = 50.5;
                     },
                     msg_inflation_range()},
        refusal_case{"confidence_below_50", plan_as_is, [](risk_settings& s) { s.confidence_percent = 49; },
                     msg_risk_confidence()},
        refusal_case{"confidence_above_100", plan_as_is, [](risk_settings& s) { s.confidence_percent = 101; },
                     msg_risk_confidence()},
        refusal_case{"too_little_history", plan_as_is,
                     [](risk_settings& s) {
                         // Both ends count: 1960 - 1928 + 1 = 33 years. They are in the table and
                         // in order, so length is all that is left to refuse.
                         s.market = "damodaran";
                         s.from_year = 1928;
                         s.to_year = 1960;
                     },
                     "This plan needs 55 years of history; 1928–1960 holds 33."},
        refusal_case{"a_plan_longer_than_the_table", [](projection_inputs& p) { p.distribution_years = 135; },
                     [](risk_settings&) {}, "This plan needs 160 years of history; 1871–2022 holds 152."},
        refusal_case{"history_exactly_long_enough", plan_as_is,
                     [](risk_settings& s) {
                         // 1954 - 1900 + 1 = 55, just the plan's length: one starting year fits,
                         // and one is enough.
                         s.from_year = 1900;
                         s.to_year = 1954;
                     },
                     std::nullopt},
        refusal_case{"paths_times_years_above_10_million",
                     [](projection_inputs& p) { p.distribution_years = 76; },
                     [](risk_settings& s) {
                         // The plan has 25 + 76 = 101 years. Neither 100,000 paths nor 101 years
                         // is too many alone; their product is.
                         s.method = risk_method::bootstrap;
                         s.paths = 100'000;
                     },
                     "Paths × years must be at most 10,000,000; 100,000 paths of 101 years make 10,100,000."},
        refusal_case{"the_largest_run", [](projection_inputs& p) { p.distribution_years = 75; },
                     [](risk_settings& s) {
                         // One year fewer than the row above: 100,000 × 100 is exactly 10,000,000,
                         // and the limit itself is allowed.
                         s.method = risk_method::lognormal;
                         s.paths = 100'000;
                     },
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Resolving fills in what was left unset and keeps what was given, so each step below changes one
// input and looks at the fields that depend on it.
TEST(resolved_risk_settings, fill_in_the_market_years_and_the_drawing_share) {
    risk_settings s;
    s.stocks_saving_percent = 70.0;
    const risk_settings resolved = resolved_risk_settings(typical, s);
    EXPECT_EQ(resolved.from_year, 1871);
    EXPECT_EQ(resolved.to_year, 2022);
    EXPECT_EQ(resolved.stocks_drawing_percent, default_stocks_drawing_percent);

    // With do_not_derisk an unset drawing share follows the saving share, here 70, instead of the
    // default.
    projection_inputs kept = typical;
    kept.do_not_derisk = true;
    EXPECT_EQ(resolved_risk_settings(kept, s).stocks_drawing_percent, 70.0);
    // A drawing share that was given wins over do_not_derisk.
    s.stocks_drawing_percent = 20.0;
    EXPECT_EQ(resolved_risk_settings(kept, s).stocks_drawing_percent, 20.0);

    // Each end of the years is filled in on its own: the given 2000 stays, while the missing first
    // year comes from the newly chosen market.
    s.market = "damodaran";
    s.to_year = 2000;
    EXPECT_EQ(resolved_risk_settings(typical, s).from_year, 1928);
    EXPECT_EQ(resolved_risk_settings(typical, s).to_year, 2000);

    // The market is still named, but a lognormal run has no table years, so the first year stays
    // unset.
    s.method = risk_method::lognormal;
    EXPECT_EQ(resolved_risk_settings(typical, s).from_year, std::nullopt);
}

// The words people read: each range in its shortest digits, a count of paths grouped.
TEST(risk_range_messages, state_their_limits) {
    // One side of each pair is a std::string, so EXPECT_EQ compares the texts and not two
    // addresses.
    const std::pair<std::string, const char*> cases[] = {
        {msg_risk_stocks_saving(), "Stock share while saving (%) must be between 0 and 100."},
        {msg_risk_stocks_drawing(), "Stock share while drawing (%) must be between 0 and 100."},
        {msg_risk_fee(), "Yearly fees (%) must be between 0 and 10."},
        {msg_risk_paths(), "Paths must be between 1 and 100,000."},
        {msg_risk_volatility_saving(), "Volatility while saving (%) must be between 0 and 100."},
        {msg_risk_volatility_drawing(), "Volatility while drawing (%) must be between 0 and 100."},
        {msg_risk_confidence(), "Confidence (%) must be a whole number between 50 and 100."},
        {msg_inflation_range(), "Inflation (%) must be between -50 and 50."},
    };
    for (const auto& [message, said] : cases)
        EXPECT_EQ(message, said);
}

TEST(risk_path_years, count_the_saving_years_unless_drawing_only) {
    risk_settings s;
    // 25 years of saving and 30 of drawing; drawing only drops the first 25.
    EXPECT_EQ(risk_path_years(typical, s), 55);
    s.drawing_only = true;
    EXPECT_EQ(risk_path_years(typical, s), 30);
}

} // namespace
} // namespace corvantis
