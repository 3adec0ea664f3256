/*
 * Turns a finished market-risk run into headline text or one JSON object. The settings stored in
 * the result decide what appears: the history method adds start years or cycles, and
 * risk_setting_used picks which settings carry a value and which become null. The helpers append
 * to one string passed by reference, so the output's order is the order of the calls. Percentile
 * figures are looked up by rank position first and by position in ages second.
 */
#include "cli/risk_output.h"

#include "cli/json_writer.h"
#include "cli/outputs.h"
#include "cli/risk_options.h"
#include "engine/format.h"
#include "figures/market_risk_text.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace corvantis::cli {

namespace {

// Indices into risk_percentile_ranks.
constexpr std::size_t fifth = 0;
// The word "median" is fixed text in append_balances, while the labels of the other two are read
// from risk_percentile_ranks, so this position must stay that of the middle rank.
constexpr std::size_t median = 2;
constexpr std::size_t ninety_fifth = 4;
constexpr std::size_t worst_years_listed = 5;

std::string ordinal(std::size_t percentile) {
    return format_ordinal(risk_percentile_ranks[percentile]) + " percentile ";
}

// Here at is a position in r.ages, not an age, and it must be valid for each percentile's series
// as well.
void append_balances(std::string& out, const risk_result& r, std::size_t at, std::string_view which) {
    out += "Balance at age " + format_whole(r.ages[at]) + " (" + std::string(which) + "): median " +
           format_money(r.percentiles[median][at]) + ", " + ordinal(fifth) +
           format_money(r.percentiles[fifth][at]) + ", " + ordinal(ninety_fifth) +
           format_money(r.percentiles[ninety_fifth][at]) + "\n";
}

// An option's name as a JSON key: "market-years" is "market_years".
std::string key_of(std::string_view option) {
    std::string key(option);
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

// Null is written both for a method that uses no market and for a key that find_market does not
// find. Past that check both years are dereferenced, so the settings must be the resolved ones.
void write_market(std::string& out, const risk_settings& s) {
    const market_table* market = risk_setting_used(s.method, "market") ? find_market(s.market) : nullptr;
    if (market == nullptr) {
        out += "null";
        return;
    }
    json_object(out)
        .text_field("key", market->key)
        .text_field("name", market->name)
        .field("first_year", *s.from_year)
        .field("last_year", *s.to_year)
        .text_field("edition", market->edition);
}

// Every setting as resolved, null where the method does not use it.
void write_settings(std::string& out, const risk_settings& s) {
    json_object settings(out);
    const auto used = [&s](std::string_view option) { return risk_setting_used(s.method, option); };
    // The value's JSON text, or null.
    const auto value = [&](std::string_view option, const std::string& json) {
        // The json argument is built before this check runs, so callers must be able to form it
        // even for a setting the method does not use.
        settings.nested(key_of(option), [&](std::string& o) { o += used(option) ? json : "null"; });
    };
    const auto percent = [&](std::string_view option, double percent) {
        std::string json;
        append_json_number(json, percent);
        value(option, json);
    };
    std::string market;
    append_json_string(market, s.market);
    value("market", market);
    // The years are dereferenced only when the method uses them. The empty text passed otherwise
    // never reaches the output, because value writes null in its place.
    value("market-years", used("market-years")
                              ? '[' + format_whole(*s.from_year) + ", " + format_whole(*s.to_year) + "]"
                              : std::string());
    percent("stocks-saving", s.stocks_saving_percent);
    // The fallback keeps an unset share from being dereferenced, since the argument is evaluated
    // even where null is written.
    percent("stocks-drawing", s.stocks_drawing_percent.value_or(0.0));
    percent("fee", s.fee_percent);
    // indexed, drawing_only and confidence bypass value, so they are written whatever the method
    // is.
    settings.field("indexed", s.indexed);
    settings.field("drawing_only", s.drawing_only);
    value("paths", format_whole(s.paths));
    value("seed", std::to_string(s.seed));
    percent("volatility-saving", s.volatility_saving_percent);
    percent("volatility-drawing", s.volatility_drawing_percent);
    percent("inflation", s.inflation_percent);
    settings.field("confidence", s.confidence_percent);
}

// The separator goes before each value except the first, so no values give [] and three give [a,
// b, c]. write receives only the value, so it must itself append to the same out.
template <typename Values, typename Write>
void append_list(std::string& out, const Values& values, Write write) {
    out += '[';
    bool first = true;
    for (const auto& value : values) {
        out += first ? "" : ", ";
        first = false;
        write(value);
    }
    out += ']';
}

// {"5": [...], "25": [...], ...}, a line a percentile.
void write_percentiles(std::string& out, const std::array<std::vector<double>, 5>& series,
                       const std::string& indent) {
    // The position j picks both the rank used as key and its series, so series must be in the
    // order of risk_percentile_ranks.
    json_members members(out, indent);
    for (std::size_t j = 0; j < series.size(); ++j)
        append_list(members.key(format_whole(risk_percentile_ranks[j])), series[j],
                    [&out](double value) { append_json_number(out, value); });
}

} // namespace

std::string risk_text(const risk_result& r, const projection_inputs& plan) {
    std::string out = risk_success_line(r) + "\n" + risk_safe_withdrawal_line(r) + "\n";
    // ages must hold at least one age, or this subtraction wraps around.
    const std::size_t last = r.ages.size() - 1;
    // The position is found by search, so End Age must be among the ages. With ages 30 to 95, an
    // End Age of 90 gives position 60, while last is 65.
    const auto end_age =
        static_cast<std::size_t>(std::find(r.ages.begin(), r.ages.end(), plan.end_age) - r.ages.begin());
    // When both positions coincide, one line carries both labels instead of the same figures
    // appearing twice.
    if (end_age == last) {
        append_balances(out, r, last, "End Age, the last age");
    } else {
        append_balances(out, r, end_age, "End Age");
        append_balances(out, r, last, "the last age");
    }
    if (r.settings.method == risk_method::history) {
        out += "\nWorst start years:\n";
        const std::vector<risk_cycle> worst = cycles_from_worst(r);
        // The smaller count wins, so a run with three cycles lists three lines.
        for (std::size_t i = 0; i < std::min(worst.size(), worst_years_listed); ++i)
            out += risk_cycle_line(worst[i], plan.distribution_years) + "\n";
    }
    return out;
}

std::string risk_json(const risk_result& r, const projection_inputs& plan) {
    std::string out;
    {
        // The inner scope ends the life of members before the final newline is added, so anything
        // it writes on closing comes first.
        json_members members(out, "");
        // key returns the string to append to, so each call must be followed by exactly one value
        // before the next key.
        append_json_string(members.key("method"), risk_method_key(r.settings.method));
        write_market(members.key("market"), r.settings);
        append_inputs_object(members.key("inputs"), plan);
        write_settings(members.key("settings"), r.settings);
        // This is the count held by the result, whereas "paths" inside "settings" is the setting
        // and may be null.
        members.whole("paths", r.paths);
        members.whole("succeeded", r.succeeded);
        members.number("success_rate", r.success_rate);
        members.number("safe_withdrawal", r.safe_withdrawal);
        append_list(members.key("ages"), r.ages, [&out](std::int64_t age) { out += format_whole(age); });
        write_percentiles(members.key("percentiles"), r.percentiles, members.member_indent());
        write_percentiles(members.key("percentiles_todays_dollars"), r.percentiles_todays_dollars,
                          members.member_indent());
        // Each entry is a pair written as a two-element array, so first 82 and second 14 give [82,
        // 14].
        append_list(members.key("failure_ages"), r.failure_ages, [&out](const auto& failures) {
            out += '[' + format_whole(failures.first) + ", " + format_whole(failures.second) + "]";
        });
        // For other methods the key is left out altogether, unlike "market", which stays as null.
        if (r.settings.method == risk_method::history)
            members.array("cycles", r.cycles, [&out](const risk_cycle& c) {
                json_object(out)
                    .field("start_year", c.start_year)
                    .field("succeeded", c.succeeded)
                    .field("years_paid", c.years_paid)
                    .field("final_balance", c.final_balance)
                    .field("max_withdrawal", c.max_withdrawal);
            });
    }
    out += '\n';
    return out;
}

} // namespace corvantis::cli
