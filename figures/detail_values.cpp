#include "figures/detail_values.h"

#include "engine/format.h"

namespace corvantis {

std::string year_option_label(std::int64_t year, std::int64_t age) {
    return "Year " + format_whole(year) + " (Age " + format_whole(age) + ")";
}

std::string max_option_label(const projection& p, std::int64_t row) {
    return year_option_label(row + 1, p.end_age + row);
}

std::string desired_option_label(const projection& p, std::int64_t row) {
    const desired_row& entry = p.desired_results[static_cast<std::size_t>(row)];
    return year_option_label(entry.yr, entry.age);
}

detail_texts max_box_texts(const projection& p, std::int64_t k) {
    const double post_tax = p.max_annual_distribution - p.tax_on_distribution_year;
    const auto years = static_cast<double>(k);
    const bool in_schedule = k >= 1 && static_cast<std::size_t>(k) <= p.max_distribution_results.size();
    const double balance =
        in_schedule ? p.max_distribution_results[static_cast<std::size_t>(k - 1)].balance : 0.0;
    return {
        format_money(p.total_invested),
        format_whole(k),
        format_whole(p.end_age + k - 1),
        format_money(p.max_annual_distribution),
        format_money(post_tax),
        format_money(p.gains),
        format_money(p.tax_on_distribution_year),
        format_money(years * p.tax_on_distribution_year),
        format_money(balance),
        format_money(years * post_tax),
    };
}

detail_texts desired_box_texts(const projection& p, const std::vector<double>& cumulative_net,
                               std::int64_t row) {
    if (row < 0 || static_cast<std::size_t>(row) >= p.desired_results.size())
        return {};
    const desired_row& entry = p.desired_results[static_cast<std::size_t>(row)];
    return {
        format_money(p.total_invested),    format_whole(entry.yr),
        format_whole(entry.age),           format_money(entry.pre_tax),
        format_money(entry.net_dist),      format_money(p.gains),
        format_money(entry.tax_year),      format_money(entry.cum_tax),
        format_money(entry.balance_after), format_money(cumulative_net[static_cast<std::size_t>(row)]),
    };
}

} // namespace corvantis
