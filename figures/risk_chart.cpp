/*
 * Turns a risk run and its plan into canvas positions and texts for two charts over one age axis.
 * fan_series_of gathers the balances in the chosen money, and build_fan_chart fixes the value
 * range from them before it maps bands, lines, ticks and legend. build_failure_chart works from
 * the run's result directly. Both place ages through risk_age_x; risk_age_at goes back from a
 * canvas x to an age, which the two text functions can then describe. No state is kept between
 * calls.
 */
#include "figures/risk_chart.h"

#include "engine/format.h"

#include <algorithm>
#include <cmath>

namespace corvantis {

namespace {

constexpr double age_text_gap = 16.0; // from the plot's bottom to the centre line of the ages
constexpr double title_gap = 18.0;    // from the ages to the axis title
constexpr double legend_gap = 22.0;   // from the axis title to the legend's first row
constexpr double swatch_size = 12.0;
constexpr double swatch_gap = 6.0;
constexpr double legend_entry_gap = 18.0;
constexpr double legend_row_gap = 4.0;
constexpr double least_age_span = 4.0;

// "5th percentile", then "25th", "median", "75th", "95th": the first names what the others are.
std::string percentile_name(std::size_t j) {
    const int rank = risk_percentile_ranks[j];
    if (rank == 50)
        return "median";
    return format_ordinal(rank) + (j == 0 ? " percentile" : "");
}

// "5th–95th percentile": the band between two ranks.
std::string band_name(std::size_t low, std::size_t high) {
    return format_ordinal(risk_percentile_ranks[low]) + "–" + format_ordinal(risk_percentile_ranks[high]) +
           " percentile";
}

// The run's ages across; the money or the counts up are the caller's.
graph_ranges age_ranges(const std::vector<std::int64_t>& ages) {
    // The ages must ascend, since the first and last are taken as the limits. An empty list keeps
    // the defaults of graph_ranges.
    graph_ranges ranges;
    if (!ages.empty()) {
        ranges.x_min = ages.front();
        ranges.x_max = ages.back();
    }
    return ranges;
}

// At least 1, so that a run of a single age does not make risk_age_x divide by zero; that age then
// lies at the plot's left edge.
double age_span(const graph_ranges& ranges) {
    return std::max(static_cast<double>(ranges.x_max - ranges.x_min), 1.0);
}

// Canvas y grows downward, so the value's share is taken off the bottom: in the fan's plot (40 to
// 330), with a range of 0 to 100, the value 25 lies at 330 - 0.25 * 290 = 257.5. The caller must
// have made y_max differ from y_min.
double value_y(const graph_ranges& ranges, double value, double top, double bottom) {
    const double span = ranges.y_max - ranges.y_min;
    return bottom - (value - ranges.y_min) / span * (bottom - top);
}

std::vector<canvas_point> mapped_line(const graph_ranges& ranges, const std::vector<std::int64_t>& ages,
                                      const std::vector<double>& values) {
    std::vector<canvas_point> line;
    line.reserve(ages.size());
    // Stops at the shorter list, so a percentile without values gives an empty line instead of a
    // read past its end.
    for (std::size_t a = 0; a < ages.size() && a < values.size(); ++a)
        line.push_back({risk_age_x(ranges, static_cast<double>(ages[a])),
                        value_y(ranges, values[a], fan_plot_top, fan_plot_bottom)});
    return line;
}

std::vector<canvas_point> band(const graph_ranges& ranges, const fan_series& series, std::size_t upper,
                               std::size_t lower) {
    std::vector<canvas_point> outline = mapped_line(ranges, series.ages, series.percentiles[upper]);
    std::vector<canvas_point> back = mapped_line(ranges, series.ages, series.percentiles[lower]);
    outline.insert(outline.end(), back.rbegin(), back.rend());
    return outline;
}

// Ticks at round ages under the plot, their texts kept on the canvas.
std::vector<axis_tick> age_ticks_of(const graph_ranges& ranges, double y, const text_measure& measure) {
    std::vector<axis_tick> ticks;
    // A short run is ticked over a widened range and cut at its real last age: ages 70 to 72 ask
    // for ticks over 70 to 74, and those above 72 are dropped. The break relies on the ticks
    // coming in ascending order.
    for (const double age :
         tick_values(static_cast<double>(ranges.x_min),
                     std::max(static_cast<double>(ranges.x_max), ranges.x_min + least_age_span), 1.0)) {
        if (age > static_cast<double>(ranges.x_max))
            break;
        const std::string text = format_whole(static_cast<std::int64_t>(age));
        const text_box box =
            shifted_inside(centred_box(risk_age_x(ranges, age), y, measure(text)), 0.0, risk_chart_width);
        ticks.push_back({age, {text, (box.left + box.right) / 2.0, y}});
    }
    return ticks;
}

// Right-aligned against the axis, with a little room for the tick mark.
axis_tick value_tick(double value, std::string text, double y, const text_measure& measure) {
    // Texts are placed by their centre, so half the width comes off the right edge: that edge is
    // 90 - 8 = 82, and a text 30 wide is centred at 67.
    const double right = risk_plot_left - 8.0;
    return {value, {text, right - measure(text).width / 2.0, y}};
}

graph_text left_text(std::string text, double x, double y, const text_measure& measure) {
    const text_box box = left_box(x, y, measure(text));
    return {std::move(text), (box.left + box.right) / 2.0, y};
}

std::vector<fan_legend_entry> legend_of(const fan_series& series, double top, const text_measure& measure,
                                        double& height) {
    const std::pair<legend_mark, std::string> entries[] = {
        {legend_mark::outer_band, band_name(0, risk_percentile_ranks.size() - 1)},
        {legend_mark::inner_band, band_name(1, risk_percentile_ranks.size() - 2)},
        {legend_mark::median, "Median"},
        {legend_mark::plan, "The plan at its own rates"},
        {legend_mark::end_age, "End Age " + format_whole(series.end_age)},
    };
    std::vector<fan_legend_entry> legend;
    const double row_height = std::max(swatch_size, measure("Ag").height);
    double x = risk_plot_left;
    for (const auto& [mark, text] : entries) {
        const double width = swatch_size + swatch_gap + measure(text).width;
        // An entry that would pass the right edge starts a new row, unless it is already the first
        // in its row, where moving down would gain no room.
        if (x > risk_plot_left && x + width > risk_plot_right) {
            x = risk_plot_left;
            top += row_height + legend_row_gap;
        }
        const double middle = top + row_height / 2.0;
        legend.push_back({mark,
                          {x, middle - swatch_size / 2.0, x + swatch_size, middle + swatch_size / 2.0},
                          left_text(text, x + swatch_size + swatch_gap, middle, measure)});
        x += width + legend_entry_gap;
    }
    // This is the canvas y below the last row, not the legend's own height, because top counts
    // from the canvas's top and has moved down with each wrapped row.
    height = top + row_height + legend_row_gap;
    return legend;
}

std::string money_title(bool todays_dollars) {
    return todays_dollars ? "Balance (today's $)" : "Balance (nominal $)";
}

} // namespace

// The history methods compound the inflation of the market's rows from the first to the last year,
// both included, and take the yearly root: 10 % followed by 0 % gives sqrt(1.1) - 1, about 4.9 % a
// year. An unknown market, an unset year or a span without rows gives 0, which leaves the plan's
// line undeflated.
double plan_inflation(const risk_result& result) {
    const risk_settings& settings = result.settings;
    if (settings.method == risk_method::lognormal)
        return settings.inflation_percent / 100.0;
    const market_table* market = find_market(settings.market);
    if (!market || !settings.from_year || !settings.to_year)
        return 0.0;
    double level = 1.0;
    std::int64_t years = 0;
    for (const market_year& row : market->years)
        if (row.year >= *settings.from_year && row.year <= *settings.to_year) {
            level *= 1.0 + row.inflation;
            ++years;
        }
    return years > 0 ? std::pow(level, 1.0 / static_cast<double>(years)) - 1.0 : 0.0;
}

std::vector<graph_point> plan_balances(const projection& plan, const risk_result& result,
                                       bool todays_dollars) {
    std::vector<graph_point> points;
    const double inflation = todays_dollars ? plan_inflation(result) : 0.0;
    double level = 1.0;
    // Each call moves one year on before dividing, so points must be added in year order: at 3 %
    // the first balance is divided by 1.03 and the second by 1.0609. With drawing_only set, the
    // first desired row is the first year.
    const auto add = [&](std::int64_t age, double balance) {
        level *= 1.0 + inflation;
        points.push_back({age, todays_dollars ? balance / level : balance});
    };
    if (!result.settings.drawing_only)
        for (std::int64_t t = 1; t <= plan.years; ++t)
            add(plan.current_age + t - 1,
                accumulated_value(plan.starting_principal, plan.annual_contrib, plan.growth_rate, t));
    for (const desired_row& row : plan.desired_results)
        add(row.age, row.balance_after);
    return points;
}

fan_series fan_series_of(const risk_result& result, const projection& plan, bool todays_dollars) {
    return {result.ages, todays_dollars ? result.percentiles_todays_dollars : result.percentiles,
            plan_balances(plan, result, todays_dollars), plan.end_age, todays_dollars};
}

// With ages 60 to 100, age 70 lies at 90 + 10 / 40 * 610 = 242.5. Nothing is clamped, so an age
// outside the run lands outside the plot's edges.
double risk_age_x(const graph_ranges& ranges, double age) {
    return risk_plot_left +
           (age - static_cast<double>(ranges.x_min)) / age_span(ranges) * (risk_plot_right - risk_plot_left);
}

// Inverts risk_age_x and rounds to a whole age: with ages 60 to 100, x = 250 is about 70.49 and
// gives 70. The clamp turns a position beside the plot into the run's first or last age.
std::int64_t risk_age_at(const graph_ranges& ranges, double x) {
    const double age = static_cast<double>(ranges.x_min) +
                       (x - risk_plot_left) / (risk_plot_right - risk_plot_left) * age_span(ranges);
    return std::clamp(static_cast<std::int64_t>(std::llround(age)), ranges.x_min, ranges.x_max);
}

fan_chart build_fan_chart(const fan_series& series, const text_measure& measure) {
    fan_chart chart;
    graph_ranges& ranges = chart.ranges = age_ranges(series.ages);
    // The top of the range must be settled before a point is mapped, because value_y reads it.
    // Plan points count here even when their age lies outside the run and they are left out of the
    // line below.
    for (const std::vector<double>& values : series.percentiles)
        for (const double value : values)
            ranges.y_max = std::max(ranges.y_max, value);
    for (const graph_point& point : series.plan)
        ranges.y_max = std::max(ranges.y_max, point.value);
    // A range without height would make value_y divide by zero, so it is made 1 high.
    if (!(ranges.y_max > ranges.y_min))
        ranges.y_max = ranges.y_min + 1.0;

    chart.outer_band = band(ranges, series, 4, 0);
    chart.inner_band = band(ranges, series, 3, 1);
    chart.median = mapped_line(ranges, series.ages, series.percentiles[2]);
    for (const graph_point& point : series.plan)
        if (point.age >= ranges.x_min && point.age <= ranges.x_max)
            chart.plan.push_back({risk_age_x(ranges, static_cast<double>(point.age)),
                                  value_y(ranges, point.value, fan_plot_top, fan_plot_bottom)});
    chart.end_age_x = risk_age_x(ranges, static_cast<double>(series.end_age));
    // The End Age mark is named above the plot, under the money axis's title.
    const std::string end_text = "End Age";
    const double end_y = fan_plot_top - 10.0;
    // Near a side of the canvas the label is shifted inward, so its centre can differ from
    // end_age_x, which stays unshifted.
    const text_box end_box = shifted_inside(centred_box(chart.end_age_x, end_y, measure(end_text)),
                                            risk_plot_left, risk_chart_width);
    chart.end_age_label = {end_text, (end_box.left + end_box.right) / 2.0, end_y};

    const double age_y = fan_plot_bottom + age_text_gap;
    chart.age_ticks = age_ticks_of(ranges, age_y, measure);
    for (const double value : tick_values(ranges.y_min, ranges.y_max))
        chart.money_ticks.push_back(value_tick(
            value, axis_money_text(value), value_y(ranges, value, fan_plot_top, fan_plot_bottom), measure));
    chart.age_title = {"Age", (risk_plot_left + risk_plot_right) / 2.0, age_y + title_gap};
    chart.money_title = left_text(money_title(series.todays_dollars), 4.0, 12.0, measure);
    // legend_of also sets chart.height through its last argument, since only the wrapped rows tell
    // how far down the canvas reaches.
    chart.legend =
        legend_of(series, age_y + title_gap + legend_gap - measure("Ag").height / 2.0, measure, chart.height);
    return chart;
}

failure_chart build_failure_chart(const risk_result& result, const text_measure& measure) {
    failure_chart chart;
    graph_ranges& ranges = chart.ranges = age_ranges(result.ages);
    std::int64_t most = 0;
    for (const auto& [age, count] : result.failure_ages)
        most = std::max(most, count);
    // At least 1, so that a run without failures still has a range value_y can divide by.
    ranges.y_max = static_cast<double>(std::max<std::int64_t>(most, 1));
    // A bar is as wide as a year leaves room for, less a gap, and at least a pixel.
    const double year_width = (risk_plot_right - risk_plot_left) / (age_span(ranges) + 1.0);
    const double half = std::max(year_width * 0.4, 0.5);
    for (const auto& [age, count] : result.failure_ages) {
        const double x = risk_age_x(ranges, static_cast<double>(age));
        chart.bars.push_back(
            {age,
             count,
             {x - half, value_y(ranges, static_cast<double>(count), bars_plot_top, bars_plot_bottom),
              x + half, bars_plot_bottom}});
    }
    const double age_y = bars_plot_bottom + age_text_gap;
    chart.age_ticks = age_ticks_of(ranges, age_y, measure);
    // Ticks are asked for over at least 0 to 4 and then cut at the real top, so a largest count of
    // 2 shows none above 2.
    for (const double value : tick_values(0.0, std::max(ranges.y_max, 4.0), 1.0))
        if (value <= ranges.y_max)
            chart.count_ticks.push_back(value_tick(value, format_grouped(static_cast<std::int64_t>(value)),
                                                   value_y(ranges, value, bars_plot_top, bars_plot_bottom),
                                                   measure));
    chart.age_title = {"Age at the first shortfall", (risk_plot_left + risk_plot_right) / 2.0,
                       age_y + title_gap};
    chart.count_title = left_text("Paths that run out", 4.0, bars_plot_top - 12.0, measure);
    if (chart.bars.empty())
        chart.none = graph_text{"No path runs out of money.", (risk_plot_left + risk_plot_right) / 2.0,
                                (bars_plot_top + bars_plot_bottom) / 2.0};
    chart.height = age_y + title_gap + measure("Ag").height / 2.0 + 6.0;
    return chart;
}

std::string percentiles_at_text(const fan_series& series, std::int64_t age) {
    const auto it = std::find(series.ages.begin(), series.ages.end(), age);
    std::string text = "At age " + format_whole(age) + ": ";
    if (it == series.ages.end())
        return text + "no balance";
    // The age's position in ages is also its index in each percentile list, so those lists must be
    // at least as long as ages.
    const auto a = static_cast<std::size_t>(it - series.ages.begin());
    for (std::size_t j = 0; j < risk_percentile_ranks.size(); ++j) {
        if (j > 0)
            text += "; ";
        text += percentile_name(j);
        text += ' ';
        text += format_money(series.percentiles[j][a]);
    }
    if (series.todays_dollars)
        text += ", in today's dollars";
    return text;
}

std::string failures_at_text(const risk_result& result, std::int64_t age) {
    std::int64_t count = 0;
    for (const auto& [at, n] : result.failure_ages)
        if (at == age)
            count = n;
    std::string text = "At age " + format_whole(age) + ": ";
    // An age listed with a count of zero reads the same as one that failure_ages does not hold.
    if (count == 0)
        return text + "no path runs out";
    const double share =
        result.paths > 0 ? 100.0 * static_cast<double>(count) / static_cast<double>(result.paths) : 0.0;
    return text + format_grouped(count) + " of " + format_grouped(result.paths) +
           (count == 1 ? " paths runs out (" : " paths run out (") + format_fixed1(share) + " %)";
}

} // namespace corvantis
