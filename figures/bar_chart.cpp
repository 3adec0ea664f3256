#include "figures/bar_chart.h"

#include "engine/format.h"

#include <algorithm>

namespace corvantis {

namespace {

constexpr double first_top = 10.0;
constexpr double bar_height = 20.0;
constexpr double bar_gap = 15.0;
constexpr double value_gap = 5.0;

} // namespace

bar_chart_geometry bar_chart_layout(double final_value, double net_value, double tax_on_gains, double width) {
    bar_chart_geometry chart;
    chart.longest = 0.8 * width;
    chart.margin = (width - chart.longest) / 2.0;
    const double largest = std::max({final_value, net_value, tax_on_gains});
    // Without a positive figure every bar is drawn at zero length rather than dividing by zero.
    chart.scale = largest > 0.0 ? largest : 1.0;

    const std::array<std::pair<const char*, double>, 3> figures{{
        {" Value Accumulated", final_value},
        {"Net Value", net_value},
        {"Tax on Gains", tax_on_gains},
    }};
    for (std::size_t k = 0; k < figures.size(); ++k) {
        const auto& [label, value] = figures[k];
        chart_bar& bar = chart.bars[k];
        const double y = first_top + static_cast<double>(k) * (bar_height + bar_gap);
        const double length = value / chart.scale * chart.longest;
        bar.label = label;
        bar.value_text = format_short(value);
        bar.left = chart.margin;
        bar.top = y;
        bar.right = chart.margin + length;
        bar.bottom = y + bar_height;
        bar.label_x = chart.margin / 2.0;
        bar.label_y = y + bar_height / 2.0;
        bar.value_x = chart.margin + length + value_gap;
        bar.value_y = y + bar_height / 2.0;
    }
    return chart;
}

} // namespace corvantis
