// What the two detail boxes show for one selected year, computed without widgets.
#pragma once

#include "engine/projection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvantis {

// The two schedules a projection holds: the level maximum withdrawal and the desired one.
enum class schedule_kind { max, desired };

// The ten value fields of a box: the left column top to bottom, then the right one.
enum class detail_field : std::size_t {
    cost_basis,
    year,
    age,
    pre_tax,
    post_tax,
    gains,
    tax_year,
    cum_tax,
    balance_after,
    cum_post_tax,
};
inline constexpr std::size_t detail_field_count = 10;
using detail_texts = std::array<std::string, detail_field_count>;

inline const std::string& text_of(const detail_texts& texts, detail_field field) {
    return texts[static_cast<std::size_t>(field)];
}

// "Year 3 (Age 67)".
std::string year_option_label(std::int64_t year, std::int64_t age);

// Label of entry `row` (from 0) of the max selector and of the desired selector.
std::string max_option_label(const projection& p, std::int64_t row);
std::string desired_option_label(const projection& p, std::int64_t row);

// The ten values of a box before rendering, in the order of detail_field. The texts, the schedule tables and
// the exports all come from these, so they cannot disagree.
struct detail_numbers {
    double cost_basis = 0.0;
    std::int64_t year = 0;
    std::int64_t age = 0;
    double pre_tax = 0.0;
    double post_tax = 0.0;
    double gains = 0.0;
    double tax_year = 0.0;
    double cumulative_tax = 0.0;
    double balance_after = 0.0;
    double cumulative_post_tax = 0.0;
};

// Year index k counts from 1; a balance past the end of the schedule is 0.
detail_numbers max_box_numbers(const projection& p, std::int64_t k);

// `row` indexes desired_results; cumulative_net comes from cumulative_net_distributions(p).
// A row outside the schedule (nothing selected) has no values.
std::optional<detail_numbers>
desired_box_numbers(const projection& p, const std::vector<double>& cumulative_net, std::int64_t row);

// Money by format_money, year and age as plain digits.
detail_texts render_detail(const detail_numbers& values);

detail_texts max_box_texts(const projection& p, std::int64_t k);

// Ten empty texts when nothing is selected.
detail_texts desired_box_texts(const projection& p, const std::vector<double>& cumulative_net,
                               std::int64_t row);

} // namespace corvantis
