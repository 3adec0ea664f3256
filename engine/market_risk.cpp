/*
 * Decides whether a market simulation of a plan may run and words the refusal when it may not.
 * risk_refusal is the entry: it checks the plan and its length, finds the market table, fills in
 * the settings left open, then tests ranges and finally the amount of work. The first failed check
 * is the one reported, and later checks rely on earlier ones having passed.
 */
#include "engine/market_risk.h"

#include "engine/format.h"
#include "engine/refusal_text.h"

#include <string>

namespace corvantis {

namespace {

bool uses_market(risk_method method) {
    return method != risk_method::lognormal;
}

// History takes no path count from the settings, so the limits on paths and on paths × years are
// skipped for it.
bool is_random(risk_method method) {
    return method != risk_method::history;
}

// Both ends accepted; NaN refused.
bool within(double value, double low, double high) {
    // A NaN compares false with both ends, so it needs no test of its own.
    return value >= low && value <= high;
}

std::string year_range(std::int64_t from, std::int64_t to) {
    return format_whole(from) + "–" + format_whole(to);
}

std::string unknown_market_message() {
    std::string keys;
    const auto tables = market_tables();
    for (std::size_t at = 0; at < tables.size(); ++at) {
        // The last key is joined with " or " and the ones before it with commas: keys a, b and c
        // read "a, b or c".
        if (at > 0)
            keys += at + 1 == tables.size() ? " or " : ", ";
        keys += tables[at].key;
    }
    return "Market must be " + keys + ".";
}

// With drawing_only the years up to End Age are not counted, so the advice leaves the ages out.
std::string too_many_years_message(std::int64_t years, bool drawing_only) {
    return "Market risk simulates at most " + format_whole(max_risk_years) + " years; this plan has " +
           format_grouped(years) +
           (drawing_only
                ? ". Shorten the Desired Distribution Period."
                : ". Shorten the years from Current Age to End Age or the Desired Distribution Period.");
}

// Expects settings already resolved when market is given, because the optional years and drawing
// share are dereferenced without a test. A null market means the method uses no table, and then
// the years and stock shares are not checked at all.
std::optional<std::string> range_refusal(const risk_settings& s, const market_table* market) {
    if (market) {
        const auto inside = [market](std::int64_t year) {
            return year >= market->first_year() && year <= market->last_year();
        };
        if (!inside(*s.from_year) || !inside(*s.to_year))
            return "Years of the market must be within " +
                   year_range(market->first_year(), market->last_year()) + ".";
        // Equal years are refused too, so an accepted range spans at least two years.
        if (*s.from_year >= *s.to_year)
            return std::string(msg_risk_market_years_order);
        if (!within(s.stocks_saving_percent, 0.0, max_stocks_percent))
            return msg_risk_stocks_saving();
        if (!within(*s.stocks_drawing_percent, 0.0, max_stocks_percent))
            return msg_risk_stocks_drawing();
    }
    if (!within(s.fee_percent, 0.0, max_fee_percent))
        return msg_risk_fee();
    if (is_random(s.method) && (s.paths < 1 || s.paths > max_risk_paths))
        return msg_risk_paths();
    // Volatility and inflation are tested for this method alone; out-of-range values left in the
    // settings do not refuse another method.
    if (s.method == risk_method::lognormal) {
        if (!within(s.volatility_saving_percent, 0.0, max_volatility_percent))
            return msg_risk_volatility_saving();
        if (!within(s.volatility_drawing_percent, 0.0, max_volatility_percent))
            return msg_risk_volatility_drawing();
        if (auto refused = inflation_refusal(s.inflation_percent))
            return refused;
    }
    if (s.confidence_percent < min_confidence_percent || s.confidence_percent > max_confidence_percent)
        return msg_risk_confidence();
    return std::nullopt;
}

} // namespace

std::string msg_risk_stocks_saving() {
    return must_be_between("Stock share while saving (%)", 0.0, max_stocks_percent);
}

std::string msg_risk_stocks_drawing() {
    return must_be_between("Stock share while drawing (%)", 0.0, max_stocks_percent);
}

std::string msg_risk_fee() {
    return must_be_between("Yearly fees (%)", 0.0, max_fee_percent);
}

std::string msg_risk_paths() {
    return must_be_between("Paths", std::int64_t{1}, max_risk_paths);
}

std::string msg_risk_volatility_saving() {
    return must_be_between("Volatility while saving (%)", 0.0, max_volatility_percent);
}

std::string msg_risk_volatility_drawing() {
    return must_be_between("Volatility while drawing (%)", 0.0, max_volatility_percent);
}

std::string msg_risk_confidence() {
    return "Confidence (%) must be a whole number between " + format_whole(min_confidence_percent) + " and " +
           format_whole(max_confidence_percent) + ".";
}

// Fills only what the user left open; values given are kept even when out of range, for
// range_refusal to judge. Without a drawing share, a plan with do_not_derisk keeps its saving
// share, so 80 while saving gives 80 while drawing, and other plans take the default.
risk_settings resolved_risk_settings(const projection_inputs& plan, const risk_settings& settings,
                                     const market_table& market) {
    risk_settings resolved = settings;
    if (uses_market(settings.method)) {
        resolved.from_year = settings.from_year.value_or(market.first_year());
        resolved.to_year = settings.to_year.value_or(market.last_year());
    }
    resolved.stocks_drawing_percent = settings.stocks_drawing_percent.value_or(
        plan.do_not_derisk ? settings.stocks_saving_percent : default_stocks_drawing_percent);
    return resolved;
}

risk_settings resolved_risk_settings(const projection_inputs& plan, const risk_settings& settings) {
    // An unknown market is refused before it matters; the default table stands in for it here.
    const market_table* market = find_market(settings.market);
    return resolved_risk_settings(plan, settings, market ? *market : market_tables().front());
}

// Ages 45 to 65 with 30 years of distribution give 20 + 30 = 50 years, or 30 with drawing_only.
std::int64_t risk_path_years(const projection_inputs& plan, const risk_settings& settings) {
    const std::int64_t saving = settings.drawing_only ? 0 : plan.end_age - plan.current_age;
    return saving + plan.distribution_years;
}

std::optional<std::string> risk_refusal(const projection_inputs& plan, const risk_settings& settings) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!(plan.desired_annual_distribution_input > 0.0))
        return std::string(msg_risk_desired_distribution);
    const std::int64_t years = risk_path_years(plan, settings);
    if (years > max_risk_years)
        return too_many_years_message(years, settings.drawing_only);

    // Stays null for lognormal, which tells range_refusal to skip the market checks.
    const market_table* market = nullptr;
    if (uses_market(settings.method)) {
        market = find_market(settings.market);
        if (!market)
            return unknown_market_message();
    }
    const risk_settings s = resolved_risk_settings(plan, settings);
    if (auto refused = range_refusal(s, market))
        return refused;

    if (s.method == risk_method::history) {
        // Both end years count: 1928 to 1957 holds 1957 - 1928 + 1 = 30 years, just enough for a
        // plan of 30.
        const std::int64_t held = *s.to_year - *s.from_year + 1;
        if (held < years)
            return "This plan needs " + format_grouped(years) + " years of history; " +
                   year_range(*s.from_year, *s.to_year) + " holds " + format_grouped(held) + ".";
    }
    // Must follow the checks above: paths and years are each capped by now, which bounds the
    // product. For example, 10,000 paths of 50 years make 500,000.
    if (is_random(s.method) && s.paths * years > max_risk_path_years)
        return "Paths × years must be at most " + format_grouped(max_risk_path_years) + "; " +
               format_grouped(s.paths) + " paths of " + format_grouped(years) + " years make " +
               format_grouped(s.paths * years) + ".";
    return std::nullopt;
}

} // namespace corvantis
