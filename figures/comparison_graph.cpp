/*
 * Builds the geometry of a graph comparing the balances of several plans by age: lines, axis ticks
 * and legend in canvas coordinates. The ranges over all plans come first, because lines, ticks and
 * the later age lookups are mapped through them. Once built, age_at turns a canvas position into a
 * whole age, age_x turns an age back into a position, and balance_at looks up a plan's amount at
 * that age. Points of a plan must be in ascending age, which both the ranges and the lookup rely
 * on.
 */
#include "figures/comparison_graph.h"

#include "engine/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace corvantis {

namespace {

// Five ticks need a span of four steps of at least one year.
constexpr std::int64_t least_age_span = 4;
constexpr double swatch_size = 12.0;
constexpr double swatch_gap = 6.0;
constexpr double legend_entry_gap = 18.0;
constexpr double legend_row_gap = 4.0;

// The largest 1, 2 or 5 times a power of ten that is at most limit.
double round_step_at_most(double limit) {
    // The limit must be positive for the logarithm. For 0.3 the power is 0.1; 0.5 is too large,
    // 0.2 fits and is returned.
    double power = std::pow(10.0, std::floor(std::log10(limit)));
    // log10 may land a hair off for exact powers; the loop settles it.
    while (power > limit)
        power /= 10.0;
    while (power * 10.0 <= limit)
        power *= 10.0;
    for (const double factor : {5.0, 2.0})
        if (power * factor <= limit)
            return power * factor;
    return power;
}

graph_ranges ranges_of(const std::vector<plan_line>& plans) {
    // Both value bounds start at 0.0, so the zero line is always within the range, even when all
    // balances lie well above it.
    graph_ranges ranges{0, 0, 0.0, 0.0};
    bool any = false;
    double low = 0.0;
    for (const plan_line& plan : plans) {
        if (plan.points.empty())
            continue;
        ranges.x_min = any ? std::min(ranges.x_min, plan.points.front().age) : plan.points.front().age;
        ranges.x_max = any ? std::max(ranges.x_max, plan.points.back().age) : plan.points.back().age;
        any = true;
        for (const graph_point& point : plan.points) {
            ranges.y_max = std::max(ranges.y_max, point.value);
            low = std::min(low, point.value);
        }
    }
    ranges.y_min = low;
    // A plan with the single age 40 is shown over 40 to 44, which also keeps the age span that
    // mapped divides by above zero.
    ranges.x_max = std::max(ranges.x_max, ranges.x_min + least_age_span);
    // This happens when no value departs from zero; the range becomes 0 to 1 so that mapped has a
    // span to divide by.
    if (!(ranges.y_max > ranges.y_min))
        ranges.y_max = ranges.y_min + 1.0;
    return ranges;
}

canvas_point mapped(const graph_ranges& ranges, double age, double value) {
    const double x_span = static_cast<double>(ranges.x_max - ranges.x_min);
    // Canvas y grows downwards, so the value's share of the span is taken off the bottom edge:
    // y_min lands on the bottom and y_max on the top.
    const double y_span = ranges.y_max - ranges.y_min;
    return {comparison_plot_left + (age - static_cast<double>(ranges.x_min)) / x_span *
                                       (comparison_plot_right - comparison_plot_left),
            comparison_plot_bottom -
                (value - ranges.y_min) / y_span * (comparison_plot_bottom - comparison_plot_top)};
}

std::vector<canvas_point> thinned_line(const graph_ranges& ranges, const std::vector<graph_point>& points) {
    std::vector<canvas_point> line;
    line.reserve(points.size());
    for (const graph_point& point : points)
        line.push_back(mapped(ranges, static_cast<double>(point.age), point.value));
    return thin_polyline(line);
}

// A name too wide for a row loses characters from its end, marked with an ellipsis.
std::string fitted(std::string name, double room, const text_measure& measure) {
    if (measure(name).width <= room)
        return name;
    // If even the ellipsis is too wide, the loop ends with an empty name and the ellipsis alone is
    // returned.
    while (!name.empty() && measure(name + "…").width > room) {
        name.pop_back();
        // Never leave half of a UTF-8 character behind.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.pop_back();
        if (!name.empty() && (static_cast<unsigned char>(name.back()) & 0x80))
            name.pop_back();
    }
    return name + "…";
}

std::vector<legend_entry> legend_of(const std::vector<plan_line>& plans, const text_measure& measure,
                                    double& height) {
    std::vector<legend_entry> legend;
    const double room = comparison_plot_right - comparison_plot_left - swatch_size - swatch_gap;
    double x = comparison_plot_left;
    double top = comparison_legend_top;
    double row_height = std::max(swatch_size, measure("Ag").height);
    for (const plan_line& plan : plans) {
        const std::string name = fitted(plan.name, room, measure);
        const double width = swatch_size + swatch_gap + measure(name).width;
        // The first entry of a row never wraps, whatever its width, as that would only leave an
        // empty row above it.
        if (x > comparison_plot_left && x + width > comparison_plot_right) {
            x = comparison_plot_left;
            top += row_height + legend_row_gap;
        }
        const double middle = top + row_height / 2.0;
        const text_box swatch{x, middle - swatch_size / 2.0, x + swatch_size, middle + swatch_size / 2.0};
        const text_box label = left_box(x + swatch_size + swatch_gap, middle, measure(name));
        // The label is stored by its centre, so the left-aligned box is converted to its midpoint.
        legend.push_back({swatch, {name, (label.left + label.right) / 2.0, middle}});
        x += width + legend_entry_gap;
    }
    // One row is counted even without plans, so the height covers at least that row and its gap.
    height = top + row_height + legend_row_gap;
    return legend;
}

} // namespace

std::vector<graph_point> balance_by_age(const projection& p, const todays_dollars* rule) {
    std::vector<graph_point> points = value_series(p);
    // Without a rule the balances stay nominal. With one, a point at age 65 for a current age of
    // 35 is divided by d(30).
    if (rule)
        for (graph_point& point : points)
            point.value = rule->value(point.value, point.age - p.current_age);
    return points;
}

std::vector<double> tick_values(double low, double high, double least_step) {
    // An interval of n steps holds at least n multiples of the step.
    const double step = std::max(round_step_at_most((high - low) / 5.0), least_step);
    // Ages 30 to 95 give a limit of 13 and so a step of 10, with ticks at 30, 40 and on to 90.
    // Each tick is a multiple k * step rather than a running sum, so rounding errors do not build
    // up.
    std::vector<double> ticks;
    for (double k = std::ceil(low / step); k * step <= high; k += 1.0)
        ticks.push_back(k * step);
    return ticks;
}

std::string axis_money_text(double value) {
    // The sign goes in front of the finished text of the positive amount, and so before the dollar
    // sign of the scientific form.
    if (value < 0.0)
        return "−" + axis_money_text(-value);
    if (value < 1e15)
        return format_short(value);
    char digits[32];
    // One decimal in scientific form keeps huge amounts short: 2.5e15 becomes $2.5e+15.
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 1).ptr;
    return '$' + std::string(digits, end);
}

comparison_graph build_comparison_graph(const std::vector<plan_line>& plans, const text_measure& measure) {
    comparison_graph graph;
    graph.ranges = ranges_of(plans);
    // A plan without points still adds an empty line, so lines[k] belongs to plans[k].
    for (const plan_line& plan : plans)
        graph.lines.push_back(thinned_line(graph.ranges, plan.points));
    for (const double age :
         tick_values(static_cast<double>(graph.ranges.x_min), static_cast<double>(graph.ranges.x_max), 1.0)) {
        // The least step of 1 makes every step a whole number, so the cast drops no fraction.
        const std::string text = format_whole(static_cast<std::int64_t>(age));
        // Labels near the canvas edges are pushed inside, and the text's centre is then taken from
        // the moved box. The tick keeps its true age.
        const text_box box =
            shifted_inside(centred_box(age_x(graph, age), comparison_age_text_y, measure(text)), 0.0,
                           comparison_graph_width);
        graph.age_ticks.push_back({age, {text, (box.left + box.right) / 2.0, comparison_age_text_y}});
    }
    for (const double value : tick_values(graph.ranges.y_min, graph.ranges.y_max)) {
        const std::string text = axis_money_text(value);
        // Only y is used here, so any age in the range would do.
        const double y = mapped(graph.ranges, static_cast<double>(graph.ranges.x_min), value).y;
        // Right-aligned against the axis, with a little room for the tick mark.
        const double right = comparison_plot_left - 8.0;
        graph.money_ticks.push_back({value, {text, right - measure(text).width / 2.0, y}});
    }
    graph.legend = legend_of(plans, measure, graph.height);
    return graph;
}

std::int64_t age_at(const comparison_graph& graph, double x) {
    const double span = static_cast<double>(graph.ranges.x_max - graph.ranges.x_min);
    const double age = static_cast<double>(graph.ranges.x_min) +
                       (x - comparison_plot_left) / (comparison_plot_right - comparison_plot_left) * span;
    // Halfway between 30 and 95 is 62.5, which rounds to 63. Positions beside the plot are clamped
    // to the first or last age.
    return std::clamp(static_cast<std::int64_t>(std::llround(age)), graph.ranges.x_min, graph.ranges.x_max);
}

double age_x(const comparison_graph& graph, double age) {
    return mapped(graph.ranges, age, graph.ranges.y_min).x;
}

std::optional<double> balance_at(const plan_line& plan, std::int64_t age) {
    const auto it =
        std::lower_bound(plan.points.begin(), plan.points.end(), age,
                         [](const graph_point& point, std::int64_t wanted) { return point.age < wanted; });
    // The search finds the first point not younger than the wanted age, so equality must still be
    // checked. The graph spans all plans together, and a shorter plan has no balance at some of
    // its ages.
    if (it == plan.points.end() || it->age != age)
        return std::nullopt;
    return it->value;
}

} // namespace corvantis
