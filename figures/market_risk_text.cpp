/*
 * Words the result of a market-risk run, one function for each kind of line. Counts and amounts
 * come from a risk_result, while plan_rates_line takes the plan's headline figures instead. The
 * method in the settings chooses the noun for the sequences and how the market is described.
 * cycles_from_worst orders the start years, and risk_cycle_line words one of them at a time.
 */
#include "figures/market_risk_text.h"

#include "engine/format.h"
#include "figures/metrics.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace corvantis {
namespace {

constexpr double likely_rate = 0.90;
constexpr double uncertain_rate = 0.75;

// Tenths of a percent, half up, from the counts themselves; a share short of all never reads as 100.0 and a
// share above none never reads as 0.0, since either would tell the client something false.
std::string share_percent(std::int64_t part, std::int64_t whole) {
    // Also keeps the division below from dividing by zero.
    if (whole <= 0)
        return "0.0";
    // Adding whole before dividing by twice whole rounds half up without floating point: 88 of 98
    // is 176098 / 196, so 898 tenths, or 89.8. 9999 of 10,000 comes to 1000 and is cut to 999; 1
    // of 10,000 comes to 0 and is raised to 1.
    std::int64_t tenths = (part * 2000 + whole) / (2 * whole);
    if (part < whole)
        tenths = std::min<std::int64_t>(tenths, 999);
    if (part > 0)
        tenths = std::max<std::int64_t>(tenths, 1);
    return format_whole(tenths / 10) + "." + format_whole(tenths % 10);
}

const char* sequences_noun(risk_method method, bool one) {
    switch (method) {
    case risk_method::history:
        return one ? "historical sequence" : "historical sequences";
    case risk_method::bootstrap:
        return one ? "shuffled history" : "shuffled histories";
    case risk_method::lognormal:
        break;
    }
    return one ? "random market" : "random markets";
}

} // namespace

risk_verdict verdict_of(double success_rate) {
    if (success_rate >= likely_rate)
        return risk_verdict::likely;
    return success_rate >= uncertain_rate ? risk_verdict::uncertain : risk_verdict::unlikely;
}

const char* verdict_word(risk_verdict verdict) {
    switch (verdict) {
    case risk_verdict::likely:
        return "likely";
    case risk_verdict::uncertain:
        return "uncertain";
    case risk_verdict::unlikely:
        break;
    }
    return "unlikely";
}

std::string risk_success_line(const risk_result& result) {
    // The noun agrees with paths, not with succeeded, so a single failed path reads "0 of 1
    // historical sequence".
    return "Lasts in " + format_grouped(result.succeeded) + " of " + format_grouped(result.paths) + " " +
           sequences_noun(result.settings.method, result.paths == 1) + " (" +
           share_percent(result.succeeded, result.paths) + " %)";
}

std::string risk_safe_withdrawal_line(const risk_result& result) {
    std::string line = "Safe withdrawal at " + format_whole(result.settings.confidence_percent) +
                       " %: " + format_money(result.safe_withdrawal) + " a year";
    if (result.settings.indexed)
        line += ", rising with inflation";
    return line;
}

std::string plan_rates_line(const headline_figures& plan) {
    const std::int64_t period = plan.distribution_years;
    const std::string years = years_text(period);
    // desired_lasts_whole_period decides the wording, not a comparison of the two counts, which
    // may be equal in the second form.
    const std::string lasted = desired_lasts_whole_period(plan)
                                   ? (period == 1 ? "its " : "all ") + years
                                   : format_whole(plan.desired_years_lasted) + " of " + years;
    return "With the plan's own rates: the desired distribution lasts " + lasted;
}

std::string risk_market_line(const risk_result& result) {
    const risk_settings& s = result.settings;
    if (s.method == risk_method::lognormal)
        return "Random markets: volatility " + format_shortest(s.volatility_saving_percent) + " % saving, " +
               format_shortest(s.volatility_drawing_percent) + " % drawing, inflation " +
               format_shortest(s.inflation_percent) + " %";
    // A market that is not found is shown by its stored text alone, without years.
    const market_table* market = find_market(s.market);
    if (market == nullptr)
        return s.market;
    std::string line = market->name;
    // A table's name carries its edition; one that did not would still have it said.
    if (*market->edition != '\0' && line.find(market->edition) == std::string::npos)
        line += ", " + std::string(market->edition) + " edition";
    // Each end falls back to the table's first or last year separately, so one may be set without
    // the other.
    const auto from = s.from_year.value_or(market->first_year());
    const auto to = s.to_year.value_or(market->last_year());
    return line + ", using " + format_whole(from) + "\u2013" + format_whole(to);
}

std::vector<risk_cycle> cycles_from_worst(const risk_result& result) {
    std::vector<risk_cycle> cycles = result.cycles;
    // std::tie compares field by field, and start_year comes last to settle ties, since std::sort
    // does not keep equal elements in their order.
    std::sort(cycles.begin(), cycles.end(), [](const risk_cycle& a, const risk_cycle& b) {
        return std::tie(a.years_paid, a.final_balance, a.max_withdrawal, a.start_year) <
               std::tie(b.years_paid, b.final_balance, b.max_withdrawal, b.start_year);
    });
    return cycles;
}

std::string risk_cycle_line(const risk_cycle& cycle, std::int64_t distribution_years) {
    const std::string years = years_text(distribution_years);
    std::string line = format_whole(cycle.start_year) + ": ";
    // The balance is given only for a cycle that succeeded; otherwise the count of years paid
    // takes its place.
    if (cycle.succeeded)
        line += "all " + years + " paid, " + format_money(cycle.final_balance) + " left";
    else
        line += format_whole(cycle.years_paid) + " of " + years + " paid in full";
    return line + "; sustains up to " + format_money(cycle.max_withdrawal) + " a year";
}

} // namespace corvantis
