// Will the money last? A plan run against many markets instead of one constant rate: every historical start
// year of a bundled table of yearly US returns, shuffled history, or random (lognormal) markets around the
// plan's own rates. Every figure follows from the rules written beside each function, bit for bit, so that a
// run can be redone by hand and a seed typed back gives the same bytes on any number of threads.
// No Qt and no I/O: the market tables are compiled in.
#pragma once

#include "engine/projection.h"
#include "engine/todays_dollars.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvantis {

// One calendar year of a market table; fractions (0.05 is 5 %), each the double nearest its six-decimal text.
struct market_year {
    std::int64_t year = 0;
    double stocks = 0.0;
    double bonds = 0.0;
    double inflation = 0.0;
};

struct market_table {
    const char* key;     // "shiller", "damodaran": corvantis-cli's --market and the JSON's market.key
    const char* name;    // "US 1871–2022 (Shiller)", as shown to people
    const char* edition; // "January 2025" for Damodaran's workbook; "" where the source has no editions
    std::span<const market_year> years; // consecutive, ascending
    std::int64_t first_year() const { return years.front().year; }
    std::int64_t last_year() const { return years.back().year; }
};

// The bundled tables, Shiller's first (the default market).
std::span<const market_table> market_tables();
// The table of that key, or nullptr.
const market_table* find_market(std::string_view key);

enum class risk_method { history, bootstrap, lognormal };

// Keys as corvantis-cli's --risk takes them: "history", "bootstrap", "lognormal".
const char* risk_method_key(risk_method method);
std::optional<risk_method> risk_method_from_key(std::string_view key);

inline constexpr double default_stocks_saving_percent = 80.0;
inline constexpr double default_stocks_drawing_percent = 50.0;
inline constexpr double max_stocks_percent = 100.0;
inline constexpr double max_fee_percent = 10.0;
inline constexpr std::int64_t default_risk_paths = 10'000;
inline constexpr std::int64_t max_risk_paths = 100'000;
inline constexpr std::uint64_t default_risk_seed = 1;
inline constexpr double default_volatility_saving_percent = 15.0;
inline constexpr double default_volatility_drawing_percent = 10.0;
inline constexpr double max_volatility_percent = 100.0;
inline constexpr std::int64_t default_confidence_percent = 95;
inline constexpr std::int64_t min_confidence_percent = 50;
inline constexpr std::int64_t max_confidence_percent = 100;
inline constexpr std::int64_t max_risk_years = 200;
inline constexpr std::int64_t max_risk_path_years = 10'000'000;

// The settings beside the plan. A method ignores the settings it does not use (market, years and stock shares
// for lognormal; paths and seed for history; volatilities and inflation for the two history methods);
// refusing one that was given beside such a method is the caller's, since only it knows what was given.
struct risk_settings {
    risk_method method = risk_method::history;
    std::string market = "shiller";
    std::optional<std::int64_t> from_year; // nothing: the table's first year
    std::optional<std::int64_t> to_year;   // nothing: the table's last year
    double stocks_saving_percent = default_stocks_saving_percent;
    // Nothing: default_stocks_drawing_percent, or the saving share when the plan ticks Do Not Derisk.
    std::optional<double> stocks_drawing_percent;
    double fee_percent = 0.0;
    bool indexed = false;      // withdrawals rise with inflation instead of staying level
    bool drawing_only = false; // start from the plan's Final Account Value and simulate the drawing years
    std::int64_t paths = default_risk_paths;
    std::uint64_t seed = default_risk_seed;
    double volatility_saving_percent = default_volatility_saving_percent;
    double volatility_drawing_percent = default_volatility_drawing_percent;
    double inflation_percent = default_inflation_percent;
    std::int64_t confidence_percent = default_confidence_percent;
};

inline constexpr const char* msg_risk_desired_distribution =
    "Market risk needs a Desired Annual Distribution above 0.";
inline constexpr const char* msg_risk_market_years_order =
    "Years of the market must run from an earlier year to a later one.";
// Each range's message, from its limits: "Yearly fees (%) must be between 0 and 10.".
std::string msg_risk_stocks_saving();
std::string msg_risk_stocks_drawing();
std::string msg_risk_fee();
std::string msg_risk_paths();
std::string msg_risk_volatility_saving();
std::string msg_risk_volatility_drawing();
// "Confidence (%) must be a whole number between 50 and 100."
std::string msg_risk_confidence();

// Every default filled in for this plan: from_year, to_year and stocks_drawing_percent are set (the years
// only where the method uses a market). Expects a known market.
risk_settings resolved_risk_settings(const projection_inputs& plan, const risk_settings& settings);

// The same on a given table in place of the settings' market, which is then not looked up.
risk_settings resolved_risk_settings(const projection_inputs& plan, const risk_settings& settings,
                                     const market_table& market);

// The number of simulated years of each path: End Age - Current Age + Desired Distribution Period, or the
// period alone for drawing only.
std::int64_t risk_path_years(const projection_inputs& plan, const risk_settings& settings);

// Why these settings cannot run this (validated) plan, else nothing; the message names the setting or the
// field. Checked in this order: Desired Annual Distribution above 0; at most max_risk_years simulated years;
// each setting the method uses in its range (an unknown market, years outside the table or FROM >= TO,
// shares 0 to 100, fee 0 to 10, paths 1 to 100,000, volatilities 0 to 100, inflation -50 to 50, confidence
// a whole 50 to 100); for history, enough years of it for the path ("This plan needs 55 years of history;
// 1928–1960 holds 33."); for the two random methods, paths × years at most max_risk_path_years. A shuffled
// history draws its years with replacement, so any range of two years or more serves it.
std::optional<std::string> risk_refusal(const projection_inputs& plan, const risk_settings& settings);

inline constexpr std::array<int, 5> risk_percentile_ranks{5, 25, 50, 75, 95};

// One historical start year's path.
struct risk_cycle {
    std::int64_t start_year = 0;
    bool succeeded = false;
    std::int64_t years_paid = 0; // drawing years paid in full
    double final_balance = 0.0;  // the balance after the path's last year (0 after a shortfall)
    double max_withdrawal = 0.0; // the largest sustainable first withdrawal W of that path
};

struct risk_result {
    risk_settings settings; // resolved
    std::int64_t paths = 0;
    std::int64_t succeeded = 0;
    double success_rate = 0.0;
    double safe_withdrawal = 0.0;
    // The age of each simulated year-end, in order: Current Age ... End Age + N - 1, or End Age ... for
    // drawing only; the index into every percentile series.
    std::vector<std::int64_t> ages;
    // percentiles[j][a]: the risk_percentile_ranks[j]-th percentile of the balances at ages[a].
    std::array<std::vector<double>, 5> percentiles;
    std::array<std::vector<double>, 5> percentiles_todays_dollars;
    // (age, how many paths first fall short at that age), ascending by age; ages with none are left out.
    std::vector<std::pair<std::int64_t, std::int64_t>> failure_ages;
    // History only: one a start year, in ascending start year.
    std::vector<risk_cycle> cycles;
};

// One path of a run by the same rules, for checking a run path by path or showing one market: its year-end
// balances, one an age of risk_result::ages, nominal and in today's dollars, and how it ended. A path is
// the same whatever the number of paths; path p of history is the start year FROM + p. Expects settings
// that risk_refusal would accept on that table, and a path below the run's number of paths.
struct risk_path {
    std::vector<double> balances;
    std::vector<double> balances_todays_dollars;
    std::optional<std::int64_t>
        failure_age; // the age of the first shortfall; nothing when every year is paid
    std::int64_t years_paid = 0;
    double final_balance = 0.0;
    double max_withdrawal = 0.0;
};
risk_path market_risk_path(const projection_inputs& plan, const risk_settings& settings,
                           const market_table& market, std::int64_t path);

// Runs the settings' method over the plan. Expects validated inputs that risk_refusal accepts. `threads` 0
// uses every core; the bytes of the result do not depend on it. When `cancel` is given and becomes true,
// the run stops early and returns nothing.
std::optional<risk_result> run_market_risk(const projection_inputs& plan, const risk_settings& settings,
                                           unsigned threads = 0, const std::atomic<bool>* cancel = nullptr);

// The same run on a given table in place of the settings' market (a few invented years, say, so that a run
// can be worked by hand). Expects settings that risk_refusal would accept on that table.
std::optional<risk_result> run_market_risk(const projection_inputs& plan, const risk_settings& settings,
                                           const market_table& market, unsigned threads = 0,
                                           const std::atomic<bool>* cancel = nullptr);

} // namespace corvantis
