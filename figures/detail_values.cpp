/*
 * Gathers the ten values of a detail box from a projection, then renders them as text. Each
 * schedule has its own path to detail_numbers: the maximum one computes its running totals from a
 * level withdrawal, the desired one copies them from its stored row. Both then pass through
 * render_detail, so they share one format.
 */
#include "figures/detail_values.h"

#include "engine/format.h"

namespace corvantis {

std::string year_option_label(std::int64_t year, std::int64_t age) {
    return "Year " + format_whole(year) + " (Age " + format_whole(age) + ")";
}

std::string max_option_label(const projection& p, std::int64_t row) {
    // Row 0 is year 1 at end_age: with end_age 65, row 2 gives year 3 and age 67.
    return year_option_label(row + 1, p.end_age + row);
}

std::string desired_option_label(const projection& p, std::int64_t row) {
    // There is no range check here, so row must be a valid index into desired_results.
    const desired_row& entry = p.desired_results[static_cast<std::size_t>(row)];
    return year_option_label(entry.year, entry.age);
}

// Withdrawal and tax are the same each year, so a running total is k times the yearly amount: a
// tax of 1,000 makes 3,000 by year 3.
detail_numbers max_box_numbers(const projection& p, std::int64_t k) {
    const double post_tax = p.max_annual_distribution - p.tax_on_distribution_year;
    const auto years = static_cast<double>(k);
    // The test for k >= 1 guards the index k - 1 below, which for k = 0 would wrap to a huge
    // unsigned number.
    const bool in_schedule = k >= 1 && static_cast<std::size_t>(k) <= p.max_distribution_results.size();
    return {
        .cost_basis = p.total_invested,
        .year = k,
        .age = p.end_age + k - 1,
        .pre_tax = p.max_annual_distribution,
        .post_tax = post_tax,
        .gains = p.gains,
        .tax_year = p.tax_on_distribution_year,
        .cumulative_tax = years * p.tax_on_distribution_year,
        .balance_after =
            in_schedule ? p.max_distribution_results[static_cast<std::size_t>(k - 1)].balance : 0.0,
        .cumulative_post_tax = years * post_tax,
    };
}

std::optional<detail_numbers>
desired_box_numbers(const projection& p, const std::vector<double>& cumulative_net, std::int64_t row) {
    // Only desired_results is checked, so cumulative_net must hold at least as many entries.
    if (row < 0 || static_cast<std::size_t>(row) >= p.desired_results.size())
        return std::nullopt;
    const auto index = static_cast<std::size_t>(row);
    const desired_row& entry = p.desired_results[index];
    return detail_numbers{
        .cost_basis = p.total_invested,
        .year = entry.year,
        .age = entry.age,
        .pre_tax = entry.pre_tax,
        .post_tax = entry.net_distribution,
        .gains = p.gains,
        .tax_year = entry.tax_year,
        .cumulative_tax = entry.cumulative_tax,
        .balance_after = entry.balance_after,
        .cumulative_post_tax = cumulative_net[index],
    };
}

// The order must match detail_field, because text_of picks a text by the field's position.
detail_texts render_detail(const detail_numbers& values) {
    return {
        format_money(values.cost_basis),    format_whole(values.year),
        format_whole(values.age),           format_money(values.pre_tax),
        format_money(values.post_tax),      format_money(values.gains),
        format_money(values.tax_year),      format_money(values.cumulative_tax),
        format_money(values.balance_after), format_money(values.cumulative_post_tax),
    };
}

detail_texts max_box_texts(const projection& p, std::int64_t k) {
    return render_detail(max_box_numbers(p, k));
}

detail_texts desired_box_texts(const projection& p, const std::vector<double>& cumulative_net,
                               std::int64_t row) {
    const auto values = desired_box_numbers(p, cumulative_net, row);
    // A value-initialised array holds ten empty strings, which blanks the box.
    return values ? render_detail(*values) : detail_texts{};
}

} // namespace corvantis
