/*
 * Lays out three horizontal bars with their labels and amounts as plain coordinates, drawing
 * nothing itself. Text widths fix the margin, the margin fixes the longest bar, and the figures'
 * extents then fix the scale and the zero line that the bars are placed from.
 */
#include "figures/bar_chart.h"

#include "engine/format.h"

#include <algorithm>

namespace corvantis {

namespace {

constexpr double first_top = 10.0;
constexpr double bar_height = 20.0;
constexpr double bar_gap = 15.0;
constexpr double value_gap = 5.0;
constexpr double label_room = 10.0;

} // namespace

bar_chart_geometry bar_chart_layout(double final_value, double net_value, double tax_on_gains, double width,
                                    const text_measure& measure) {
    const std::array<std::pair<const char*, double>, 3> figures{{
        {" Value Accumulated", final_value},
        {"Net Value", net_value},
        {"Tax on Gains", tax_on_gains},
    }};
    double widest_label = 0.0;
    for (const auto& [label, value] : figures)
        widest_label = std::max(widest_label, measure(label).width);

    bar_chart_geometry chart;
    // At width 400 with a widest label of 90, the margin is max(40, 100) = 100 and the bars share
    // 200.
    chart.margin = std::max(0.1 * width, widest_label + label_room);
    chart.longest = std::max(width - 2.0 * chart.margin, 0.0);
    const double largest = std::max({final_value, net_value, tax_on_gains, 0.0});
    const double deepest = std::max({-final_value, -net_value, -tax_on_gains, 0.0});
    // The room is shared by the positive and the negative extent; with neither, bars are drawn at zero
    // length rather than dividing by zero.
    chart.scale = largest + deepest > 0.0 ? largest + deepest : 1.0;
    // With figures 300, -100 and 0 and 200 pixels to share from margin 100, the scale is 400 and
    // zero lies at 150; the bars end at 300 and 100, exactly the two margins.
    chart.zero_x = chart.margin + deepest / chart.scale * chart.longest;

    for (std::size_t k = 0; k < figures.size(); ++k) {
        const auto& [label, value] = figures[k];
        chart_bar& bar = chart.bars[k];
        // Tops fall at 10, 45 and 80, so the last bar ends at 100, the full bar_chart_height.
        const double y = first_top + static_cast<double>(k) * (bar_height + bar_gap);
        const double length = value / chart.scale * chart.longest;
        bar.label = label;
        bar.value_text = format_short(value);
        bar.left = chart.zero_x;
        bar.top = y;
        bar.right = chart.zero_x + length;
        bar.bottom = y + bar_height;
        bar.label_x = chart.margin / 2.0;
        bar.label_y = y + bar_height / 2.0;
        const double value_width = measure(bar.value_text).width;
        // The outer max wins when the amount is wider than the canvas, so the text then starts at
        // 0.
        bar.value_x = std::max(0.0, std::min(std::max(bar.left, bar.right) + value_gap, width - value_width));
        bar.value_y = y + bar_height / 2.0;
    }
    return chart;
}

} // namespace corvantis
