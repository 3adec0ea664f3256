// Each distribution schedule as a plain table: one row per year a detail box can show, holding the very
// values that box shows for that year before they are rendered. Reports and exports are built on it.
#pragma once

#include "engine/projection.h"
#include "figures/detail_values.h" // schedule_kind

#include <array>
#include <cstdint>
#include <vector>

namespace corvantis {

struct schedule_row {
    std::int64_t year;
    std::int64_t age;
    double pre_tax;
    double tax;
    double post_tax;
    double cumulative_tax;
    double cumulative_post_tax;
    double balance_after;
};

// The column names, in the order of schedule_row's fields.
inline constexpr std::array<const char*, 8> schedule_columns{
    "year", "age", "pre_tax", "tax", "post_tax", "cumulative_tax", "cumulative_post_tax", "balance_after"};

// max: years 1 to distribution_years; desired: one row per entry of desired_results, possibly none.
std::vector<schedule_row> schedule_rows(const projection& p, schedule_kind kind);

} // namespace corvantis
