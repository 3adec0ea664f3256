/*
 * Collects the yearly numbers behind the detail boxes into rows, one call per schedule. The max
 * schedule counts its years from 1, while the desired one counts its rows from 0 and needs the
 * cumulative net amounts worked out first.
 */
#include "figures/schedule_table.h"

#include "figures/detail_values.h"

#include <algorithm>

namespace corvantis {

namespace {

schedule_row row_of(const detail_numbers& values) {
    return {values.year,
            values.age,
            values.pre_tax,
            values.tax_year,
            values.post_tax,
            values.cumulative_tax,
            values.cumulative_post_tax,
            values.balance_after};
}

} // namespace

std::vector<schedule_row> schedule_rows(const projection& p, schedule_kind kind) {
    std::vector<schedule_row> rows;
    if (kind == schedule_kind::max) {
        // A negative year count is raised to 0 before the cast, which would otherwise ask for an
        // enormous reserve.
        rows.reserve(static_cast<std::size_t>(std::max<std::int64_t>(p.distribution_years, 0)));
        for (std::int64_t k = 1; k <= p.distribution_years; ++k)
            rows.push_back(row_of(max_box_numbers(p, k)));
        return rows;
    }
    const std::vector<double> cumulative_net = cumulative_net_distributions(p);
    rows.reserve(p.desired_results.size());
    // The result is dereferenced unchecked, which relies on each row lying within desired_results.
    for (std::size_t row = 0; row < p.desired_results.size(); ++row)
        rows.push_back(row_of(*desired_box_numbers(p, cumulative_net, static_cast<std::int64_t>(row))));
    return rows;
}

} // namespace corvantis
