/*
 * Writes a risk run's settings as pairs of a label and a value, in display order. risk_data_rows
 * tells where the numbers come from, and risk_setting_rows lists the settings that apply to the
 * chosen method, so the rows vary with it. Both look the market up by the identifier in the
 * settings and fall back to showing that identifier when no table is found.
 */
#include "figures/risk_settings_text.h"

#include "engine/format.h"

namespace corvantis {

namespace {

std::string percent(double value) {
    return format_real_grouped(value);
}

std::string yes_no(bool value) {
    return value ? "Yes" : "No";
}

// A year that is not set is written as 0, so the years should be filled in before the rows are
// built.
std::string years_used(const risk_settings& settings) {
    return format_whole(settings.from_year.value_or(0)) + "–" + format_whole(settings.to_year.value_or(0));
}

} // namespace

std::vector<std::pair<std::string, std::string>> risk_data_rows(const risk_settings& settings) {
    if (settings.method == risk_method::lognormal)
        return {{"Data", "Random markets around the plan's own rates"}};
    const market_table* market = find_market(settings.market);
    if (!market)
        return {{"Data", settings.market}};
    const std::string edition = market->edition;
    return {{"Data", market->name},
            {"Edition", edition.empty() ? "—" : edition},
            {"Years used", years_used(settings)}};
}

std::vector<std::pair<std::string, std::string>> risk_setting_rows(const risk_settings& settings,
                                                                   bool todays_dollars) {
    // The method's numeric value is the index into risk_method_labels, so the order of the labels
    // must follow the enum.
    std::vector<std::pair<std::string, std::string>> rows{
        {method_label, risk_method_labels[static_cast<int>(settings.method)]}};
    if (settings.method == risk_method::lognormal) {
        rows.push_back({volatility_saving_label, percent(settings.volatility_saving_percent)});
        rows.push_back({volatility_drawing_label, percent(settings.volatility_drawing_percent)});
        rows.push_back({inflation_label, percent(settings.inflation_percent)});
    } else {
        const market_table* market = find_market(settings.market);
        rows.push_back({market_label, market ? market->name : settings.market});
        rows.push_back({"Years used", years_used(settings)});
    }
    if (settings.method != risk_method::lognormal) {
        rows.push_back({stocks_saving_label, percent(settings.stocks_saving_percent)});
        rows.push_back({stocks_drawing_label, percent(settings.stocks_drawing_percent.value_or(0.0))});
    }
    rows.push_back({fee_label, percent(settings.fee_percent)});
    rows.push_back({indexed_label, yes_no(settings.indexed)});
    rows.push_back({drawing_only_label, yes_no(settings.drawing_only)});
    // Plain history shows neither a path count nor a seed; the other two methods show both. The
    // seed is written without grouping, unlike the path count.
    if (settings.method != risk_method::history) {
        rows.push_back({paths_label, format_grouped(settings.paths)});
        rows.push_back({seed_label, std::to_string(settings.seed)});
    }
    rows.push_back({confidence_label, format_whole(settings.confidence_percent)});
    rows.push_back({"Money", todays_dollars ? "Today's dollars" : "Nominal dollars"});
    return rows;
}

} // namespace corvantis
