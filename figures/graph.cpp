/*
 * Turns a projection into everything the line graph needs to be drawn and clicked. The value and
 * cost series share the same ages; their common ranges fix the scale that maps ages and money to
 * canvas positions. The mapped lines are then thinned per pixel column for painting, while the
 * full mapped value series is kept for finding the point under a click. Canvas y grows downwards,
 * so larger money values have smaller y.
 */
#include "figures/graph.h"

#include "engine/format.h"

#include <algorithm>
#include <cmath>

namespace corvantis {

namespace {

// The first desired row sits at end_age, already plotted as the last accumulation point.
std::size_t first_plotted_row(const projection& p) {
    // Returns how many rows to skip: 1 only when the schedule starts at end_age, so that no age is
    // plotted twice.
    return !p.desired_results.empty() && p.desired_results.front().age == p.end_age ? 1 : 0;
}

// A flat span would divide by zero; it scales by 1 instead, as the Summary's bar chart does.
double span_or_one(double span) {
    return span == 0.0 ? 1.0 : span;
}

// Binary search for the first point with x not less than the wanted one, or the size when there is
// none. Among points with equal x it finds the earliest, which nearest_point relies on.
std::size_t first_at_or_after(const std::vector<canvas_point>& mapped, double x) {
    const auto it =
        std::lower_bound(mapped.begin(), mapped.end(), x,
                         [](const canvas_point& point, double wanted) { return point.x < wanted; });
    return static_cast<std::size_t>(it - mapped.begin());
}

} // namespace

std::vector<graph_point> value_series(const projection& p) {
    std::vector<graph_point> series;
    const std::size_t skipped = first_plotted_row(p);
    series.reserve(static_cast<std::size_t>(p.years) + 1 + p.desired_results.size());
    // Both ends count: current_age 40 and 3 years give ages 40, 41, 42 and 43.
    for (std::int64_t i = 0; i <= p.years; ++i)
        series.push_back(
            {p.current_age + i, accumulated_value(p.starting_principal, p.annual_contrib, p.growth_rate, i)});
    for (std::size_t row = skipped; row < p.desired_results.size(); ++row)
        series.push_back({p.desired_results[row].age, p.desired_results[row].balance_after});
    return series;
}

// Uses the same loop bounds and the same skipped row as value_series, so index i means the same
// age in both. A change to one must be made to the other.
std::vector<graph_point> cost_series(const projection& p) {
    std::vector<graph_point> series;
    const std::size_t skipped = first_plotted_row(p);
    series.reserve(static_cast<std::size_t>(p.years) + 1 + p.desired_results.size());
    for (std::int64_t i = 0; i <= p.years; ++i)
        series.push_back({p.current_age + i, invested_amount(p.starting_principal, p.annual_contrib, i)});
    for (std::size_t row = skipped; row < p.desired_results.size(); ++row)
        series.push_back({p.desired_results[row].age, p.total_invested});
    return series;
}

graph_ranges ranges_of(const std::vector<graph_point>& points, const std::vector<graph_point>& cost_points) {
    graph_ranges ranges;
    if (points.empty())
        return ranges;
    // The age range is read from the two ends alone, so points must be in increasing order of age.
    ranges.x_min = points.front().age;
    ranges.x_max = points.back().age;
    ranges.y_max = points.front().value;
    double smallest = points.front().value;
    for (const auto* series : {&points, &cost_points})
        for (const graph_point& point : *series) {
            // Both series take part, so neither line leaves the canvas at the top or bottom.
            ranges.y_max = std::max(ranges.y_max, point.value);
            smallest = std::min(smallest, point.value);
        }
    // Negative values lower the floor so that they stay on the canvas; otherwise the axis starts at 0.
    ranges.y_min = std::min(0.0, smallest);
    return ranges;
}

namespace {

// The spans are taken once per series; the arithmetic per point is map_point's, so the results are the same.
class point_mapper {
  public:
    explicit point_mapper(const graph_ranges& ranges)
        : ranges_(ranges), x_span_(span_or_one(static_cast<double>(ranges.x_max - ranges.x_min))),
          y_span_(span_or_one(ranges.y_max - ranges.y_min)) {}

    canvas_point operator()(double age, double value) const {
        // Ages 30 to 90 put age 60 at 50 + 30 / 60 * 530 = 315. Money is subtracted from
        // graph_bottom: on a scale of 0 to 1,000, 0 lands at 350 and 1,000 at 20.
        return {graph_left +
                    (age - static_cast<double>(ranges_.x_min)) / x_span_ * (graph_right - graph_left),
                graph_bottom - (value - ranges_.y_min) / y_span_ * (graph_bottom - graph_top)};
    }

  private:
    graph_ranges ranges_;
    double x_span_;
    double y_span_;
};

// Takes a polyline point by point and keeps, per pixel column, what thin_polyline promises.
class column_thinner {
  public:
    // Points of one column must arrive one after another, since a change of column closes the
    // group. Nothing is kept until then, because the column's extremes and last point are not
    // known earlier.
    void add(const canvas_point& point) {
        const double column = std::floor(point.x);
        if (count_ > 0 && column != column_)
            flush();
        if (count_ == 0) {
            column_ = column;
            lowest_ = highest_ = {0, point};
        } else {
            // Strict comparisons keep the first of equal extremes. "Lowest" means the smallest y,
            // which is the highest place on the canvas.
            if (point.y < lowest_.point.y)
                lowest_ = {count_, point};
            if (point.y > highest_.point.y)
                highest_ = {count_, point};
        }
        // The first four points are stored so that a column with no more than four can be kept
        // unchanged.
        if (count_ < early.size())
            early[count_] = point;
        last_ = {count_, point};
        ++count_;
    }

    // The last column has no successor to close it, so it is flushed here. The kept points are
    // moved out, so a thinner serves one line only.
    std::vector<canvas_point> finish() {
        if (count_ > 0)
            flush();
        return std::move(kept_);
    }

  private:
    struct indexed {
        std::size_t index = 0;
        canvas_point point;
    };

    void flush() {
        if (count_ <= early.size()) {
            kept_.insert(kept_.end(), early.begin(), early.begin() + static_cast<std::ptrdiff_t>(count_));
        } else {
            // One point can fill several roles. Five points with steadily rising y have the first
            // as lowest and the last as highest, so indices 0, 0, 4, 4 leave two points.
            std::array<indexed, 4> chosen{indexed{0, early[0]}, lowest_, highest_, last_};
            // Sorting by index restores the drawing order and puts repeated points side by side,
            // which std::unique needs.
            std::sort(chosen.begin(), chosen.end(),
                      [](const indexed& a, const indexed& b) { return a.index < b.index; });
            const auto end =
                std::unique(chosen.begin(), chosen.end(),
                            [](const indexed& a, const indexed& b) { return a.index == b.index; });
            for (auto it = chosen.begin(); it != end; ++it)
                kept_.push_back(it->point);
        }
        // A zero count makes the next point reset the column and both extremes; the stale entries
        // in early are overwritten or ignored.
        count_ = 0;
    }

    std::array<canvas_point, 4> early{};
    std::vector<canvas_point> kept_;
    double column_ = 0.0;
    std::size_t count_ = 0;
    indexed lowest_;
    indexed highest_;
    indexed last_;
};

} // namespace

canvas_point map_point(const graph_ranges& ranges, double age, double value) {
    return point_mapper(ranges)(age, value);
}

std::vector<canvas_point> map_series(const graph_ranges& ranges, const std::vector<graph_point>& series) {
    const point_mapper map(ranges);
    std::vector<canvas_point> mapped;
    mapped.reserve(series.size());
    for (const graph_point& point : series)
        mapped.push_back(map(static_cast<double>(point.age), point.value));
    return mapped;
}

std::vector<canvas_point> thin_polyline(const std::vector<canvas_point>& line) {
    column_thinner thinner;
    for (const canvas_point& point : line)
        thinner.add(point);
    return thinner.finish();
}

std::vector<graph_text> axis_texts(const graph_ranges& ranges, const text_measure& measure) {
    std::vector<graph_text> texts{{format_whole(ranges.x_min), graph_left, 370.0},
                                  {format_whole(ranges.x_max), graph_right, 370.0},
                                  {format_short(ranges.y_max), 20.0, 20.0}};
    // ranges_of gives a y_min of 0 or less, so this label appears only when some value is
    // negative.
    if (ranges.y_min < 0.0)
        texts.push_back({format_short(ranges.y_min), 20.0, graph_bottom});
    for (graph_text& text : texts) {
        const text_box inside =
            shifted_inside(centred_box(text.x, text.y, measure(text.text)), 0.0, graph_width);
        // Only x is adjusted: the text is centred on the middle of the shifted box, so a box from
        // 0 to 60 gives x = 30.
        text.x = (inside.left + inside.right) / 2.0;
    }
    return texts;
}

graph_geometry build_graph(const projection& p, const text_measure& measure) {
    graph_geometry graph;
    graph.points = value_series(p);
    graph.cost_points = cost_series(p);
    // The ranges need both series, and every mapping below needs the ranges, so this order must
    // stay.
    graph.ranges = ranges_of(graph.points, graph.cost_points);
    // Stays parallel to points, so an index found here also selects the age and value. The thinned
    // value_line may have fewer points and cannot serve for that.
    graph.mapped_points = map_series(graph.ranges, graph.points);
    graph.value_line = thin_polyline(graph.mapped_points);
    // The cost line is thinned as it is mapped: its full mapped copy would only be thrown away.
    const point_mapper map(graph.ranges);
    column_thinner cost_thinner;
    for (const graph_point& point : graph.cost_points)
        cost_thinner.add(map(static_cast<double>(point.age), point.value));
    graph.cost_line = cost_thinner.finish();
    graph.axis_texts = axis_texts(graph.ranges, measure);
    return graph;
}

// An empty series also returns 0, so the caller must make sure there are points before using the
// index.
std::size_t nearest_point(const std::vector<canvas_point>& mapped, double click_x) {
    if (mapped.empty())
        return 0;
    const std::size_t after = first_at_or_after(mapped, click_x);
    if (after == 0)
        return 0;
    // Right of every point the last x is nearest; searching for it again returns the earliest
    // point that shares it.
    if (after == mapped.size())
        return first_at_or_after(mapped, mapped.back().x);
    const double before_distance = click_x - mapped[after - 1].x;
    const double after_distance = mapped[after].x - click_x;
    // On a tie the left side wins, and the search then goes back to the first point at that x.
    // With x at 50, 60, 60, 70 and a click at 62, after is 3, the left distance 2 beats 8, and the
    // result is index 1.
    return before_distance <= after_distance ? first_at_or_after(mapped, mapped[after - 1].x) : after;
}

std::array<std::string, 4> tooltip_lines(const graph_point& point, const projection& p) {
    // Only age and value belong to the point; gains and principal are the projection's totals and
    // read the same at every point.
    return {"Age: " + format_whole(point.age), "Value: " + format_money(point.value),
            "Total Gains: " + format_money(p.gains), "Total Principal: " + format_money(p.total_invested)};
}

screen_offset tooltip_position(screen_offset pointer) {
    return {pointer.x + 10, pointer.y + 10};
}

} // namespace corvantis
