#include "engine/sensitivity_grid.h"

#include "engine/decimal_steps.h"
#include "engine/format.h"
#include "engine/headline.h"
#include "engine/numeric.h"
#include "engine/validation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <system_error>
#include <thread>

namespace corvantis {

namespace {

std::vector<field_reading> readings_of(form_field field, const std::vector<std::string>& texts) {
    std::vector<field_reading> readings;
    readings.reserve(texts.size());
    for (const std::string& text : texts)
        readings.push_back(read_field_reading(field, text));
    return readings;
}

// The whole numbers among a field's readings.
std::vector<std::int64_t> whole_values(std::span<const field_reading> readings) {
    std::vector<std::int64_t> values;
    for (const field_reading& reading : readings)
        if (const auto* value = std::get_if<std::int64_t>(&reading))
            values.push_back(*value);
    return values;
}

} // namespace

std::string msg_axis_count() {
    return "An axis has at most " + format_whole(static_cast<std::int64_t>(max_axis_values)) +
           " values. Raise the Step or bring From and To closer.";
}

std::optional<std::string> axis_refusal(const grid_axis& axis) {
    if (!(axis.step > 0.0))
        return std::string(msg_axis_step);
    if (!(axis.to >= axis.from))
        return std::string(msg_axis_order);
    // Compared before rounding so that an infinite or huge quotient never reaches a conversion to an integer.
    const double steps = (axis.to - axis.from) / axis.step;
    if (!(std::round(steps) <= static_cast<double>(max_axis_values - 1)))
        return msg_axis_count();
    if (!std::isfinite(axis_value(axis, axis_value_count(axis) - 1)))
        return std::string(msg_axis_too_large);
    return std::nullopt;
}

std::size_t axis_value_count(const grid_axis& axis) {
    return static_cast<std::size_t>(std::round((axis.to - axis.from) / axis.step)) + 1;
}

double axis_value(const grid_axis& axis, std::size_t n) {
    return axis.from + static_cast<double>(n) * axis.step;
}

std::vector<std::string> axis_value_texts(const grid_axis& axis) {
    std::vector<std::string> texts(axis_value_count(axis));
    const std::optional<decimal_steps> typed = axis.from_text.empty() || axis.step_text.empty()
                                                   ? std::nullopt
                                                   : decimal_steps::of(axis.from_text, axis.step_text);
    for (std::size_t n = 0; n < texts.size(); ++n) {
        std::optional<std::string> exact = typed ? typed->text(n) : std::nullopt;
        texts[n] = exact ? std::move(*exact) : value_text(axis.field, axis_value(axis, n));
    }
    return texts;
}

std::string value_text(form_field field, double value) {
    // The form reads a whole-number field in plain digits only, so an exponent would refuse a whole value.
    const auto limit = static_cast<double>(max_integer_magnitude);
    if (is_whole_number_field(field) && value == std::trunc(value) && std::fabs(value) <= limit)
        return format_whole(static_cast<std::int64_t>(value));
    return format_shortest(value);
}

plan_texts plan_texts_of(const projection_inputs& inputs) {
    plan_texts texts;
    for (const field_facts& facts : form_fields)
        texts.fields[static_cast<std::size_t>(facts.field)] = input_text(inputs, facts.field);
    texts.do_not_derisk = inputs.do_not_derisk;
    return texts;
}

std::optional<std::string> grid_refusal(const grid_request& request) {
    if (auto refused = axis_refusal(request.rows))
        return refused;
    if (request.columns) {
        if (auto refused = axis_refusal(*request.columns))
            return refused;
        if (request.columns->field == request.rows.field)
            return std::string(msg_axes_same_field);
    }
    if (request.inflation_percent)
        return inflation_refusal(*request.inflation_percent);
    return std::nullopt;
}

sensitivity_grid::sensitivity_grid(grid_request request)
    : request_(std::move(request)), row_texts_(axis_value_texts(request_.rows)) {
    if (request_.columns)
        column_texts_ = axis_value_texts(*request_.columns);
    for (const field_facts& facts : form_fields) {
        const auto at = static_cast<std::size_t>(facts.field);
        base_readings_[at] = read_field_reading(facts.field, request_.base.fields[at]);
    }
    row_readings_ = readings_of(request_.rows.field, row_texts_);
    if (request_.columns)
        column_readings_ = readings_of(request_.columns->field, column_texts_);
    latest_year_ = latest_plan_year();
    if (request_.inflation_percent)
        deflator_.emplace(*request_.inflation_percent, latest_year_);
}

std::span<const field_reading> sensitivity_grid::readings_across(form_field field) const {
    if (field == request_.rows.field)
        return row_readings_;
    if (request_.columns && field == request_.columns->field)
        return column_readings_;
    return {&base_readings_[static_cast<std::size_t>(field)], 1};
}

// A bound is enough for the latest year: the deflation rule computes a year past its table with the same
// bits, only more slowly.
std::int64_t sensitivity_grid::latest_plan_year() const {
    const auto current = whole_values(readings_across(form_field::current_age));
    const auto end = whole_values(readings_across(form_field::end_age));
    const auto period = whole_values(readings_across(form_field::distribution_years));
    if (current.empty() || end.empty() || period.empty())
        return 0;
    const std::int64_t years = std::min(*std::max_element(end.begin(), end.end()) -
                                            *std::min_element(current.begin(), current.end()),
                                        max_accumulation_years);
    const std::int64_t distribution =
        std::min(*std::max_element(period.begin(), period.end()), max_distribution_years);
    return std::max<std::int64_t>(years + distribution - 1, 0);
}

const field_reading& sensitivity_grid::reading_of(std::size_t row, std::size_t column,
                                                  form_field field) const {
    if (field == request_.rows.field)
        return row_readings_[row];
    if (request_.columns && field == request_.columns->field)
        return column_readings_[column];
    return base_readings_[static_cast<std::size_t>(field)];
}

// The form's checks of the ages and the period, which read_form makes on these same readings. Along an axis
// of another field every cell answers alike, so only one cell of it is checked, on the thread that must wait
// for the count before any other starts.
grid_work sensitivity_grid::work() const {
    const auto bounds_the_work = [](form_field field) {
        return field == form_field::current_age || field == form_field::end_age ||
               field == form_field::distribution_years;
    };
    const bool rows_matter = bounds_the_work(request_.rows.field);
    const bool columns_matter = request_.columns && bounds_the_work(request_.columns->field);
    // Sums of whole numbers far below 2^53, so counting a cell for all its like ones keeps every bit.
    const std::size_t alike = (rows_matter ? 1 : row_count()) * (columns_matter ? 1 : column_count());
    grid_work work;
    for (std::size_t row = 0; row < (rows_matter ? row_count() : 1); ++row)
        for (std::size_t column = 0; column < (columns_matter ? column_count() : 1); ++column) {
            const auto* current =
                std::get_if<std::int64_t>(&reading_of(row, column, form_field::current_age));
            const auto* end = std::get_if<std::int64_t>(&reading_of(row, column, form_field::end_age));
            const auto* period =
                std::get_if<std::int64_t>(&reading_of(row, column, form_field::distribution_years));
            if (current == nullptr || end == nullptr || period == nullptr)
                continue;
            const std::int64_t years = *end - *current;
            if (years <= 0 || years > max_accumulation_years || *period <= 0 ||
                *period > max_distribution_years)
                continue;
            work.accepted_cells += alike;
            work.drawing_years += static_cast<double>(*period) * static_cast<double>(alike);
        }
    return work;
}

const std::string& sensitivity_grid::text_of(std::size_t row, std::size_t column, form_field field) const {
    if (field == request_.rows.field)
        return row_texts_[row];
    if (request_.columns && field == request_.columns->field)
        return column_texts_[column];
    return request_.base.fields[static_cast<std::size_t>(field)];
}

plan_texts sensitivity_grid::cell_texts(std::size_t row, std::size_t column) const {
    plan_texts texts;
    for (const field_facts& facts : form_fields)
        texts.fields[static_cast<std::size_t>(facts.field)] = text_of(row, column, facts.field);
    texts.do_not_derisk = request_.base.do_not_derisk;
    return texts;
}

cell_outcome sensitivity_grid::compute_outcome(std::size_t row, std::size_t column) const {
    field_readings readings;
    for (std::size_t at = 0; at < form_field_count; ++at)
        readings[at] = &base_readings_[at];
    readings[static_cast<std::size_t>(request_.rows.field)] = &row_readings_[row];
    if (request_.columns)
        readings[static_cast<std::size_t>(request_.columns->field)] = &column_readings_[column];
    auto read = read_form(readings, request_.base.do_not_derisk);
    if (auto* refused = std::get_if<std::string>(&read))
        return {std::move(*refused)};
    auto calculated = calculate_headline(std::get<projection_inputs>(read));
    if (auto* refused = std::get_if<std::string>(&calculated))
        return {std::move(*refused)};
    headline_figures& figures = std::get<headline_figures>(calculated);
    if (deflator_) {
        figures = in_todays_dollars(figures, *deflator_);
        if (!headline_finite(figures))
            return {std::string(msg_todays_dollars_too_large)};
    }
    return {figure_value(figures, request_.figure), desired_lasts_whole_period(figures)};
}

std::size_t sensitivity_grid::compute_cells(std::size_t first, std::size_t last,
                                            const std::atomic<bool>& cancelled, const cell_sink& sink) const {
    const std::size_t columns = column_count();
    last = std::min(last, cell_count());
    std::size_t done = 0;
    for (std::size_t index = first; index < last; ++index) {
        if (cancelled.load(std::memory_order_relaxed))
            break;
        sink(index / columns, index % columns, compute_outcome(index / columns, index % columns));
        ++done;
    }
    return done;
}

namespace {

// Work shared out in claims of consecutive items. A helper the machine starts late may find every item
// claimed: it then ends on its own, holding this alone, so that no thread waits for one that never ran.
class claimed_work {
  public:
    using job = std::function<void(std::size_t first, std::size_t last)>;

    claimed_work(std::size_t count, std::size_t per_claim, std::size_t helpers, job work)
        : count_(count), per_claim_(per_claim), job_(std::move(work)), helpers_to_start_(helpers) {}

    // Takes one of the helpers still to be started, while some item is unclaimed.
    bool take_helper() {
        std::size_t left = helpers_to_start_.load(std::memory_order_relaxed);
        while (left > 0 && next_.load(std::memory_order_relaxed) < count_)
            if (helpers_to_start_.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
                return true;
        return false;
    }

    // Claims and does items until none is left; job_ and what it refers to are touched for a claim only.
    // A job that throws ends the program, as it would on a helper: no caller could wait for the others.
    void work() noexcept {
        for (;;) {
            const std::size_t first = next_.fetch_add(per_claim_, std::memory_order_relaxed);
            if (first >= count_)
                return;
            const std::size_t last = std::min(first + per_claim_, count_);
            job_(first, last);
            if (done_.fetch_add(last - first, std::memory_order_acq_rel) + (last - first) == count_)
                done_.notify_all();
        }
    }

    // Until every claimed item is done, when every item has been claimed.
    void wait() {
        for (std::size_t seen = done_.load(std::memory_order_acquire); seen < count_;
             seen = done_.load(std::memory_order_acquire))
            done_.wait(seen, std::memory_order_acquire);
    }

  private:
    const std::size_t count_;
    const std::size_t per_claim_;
    const job job_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> done_{0};
    std::atomic<std::size_t> helpers_to_start_;
};

// Each thread starts at most two others, so that none spends long starting threads, and none is started
// once every item is claimed. A thread the system refuses leaves its share to those that run.
void start_helpers(const std::shared_ptr<claimed_work>& shared) {
    for (int started = 0; started < 2 && shared->take_helper(); ++started) {
        try {
            std::thread([shared] {
                start_helpers(shared);
                shared->work();
            }).detach();
        } catch (const std::system_error&) {
            return;
        }
    }
}

// Does job over items 0 ... count - 1 on at most `threads` threads, this one among them, and returns once
// every item is done.
void share_out(std::size_t count, std::size_t per_claim, unsigned threads, claimed_work::job job) {
    const std::size_t claims = (count + per_claim - 1) / per_claim;
    const std::size_t helpers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(claims, 1)) - 1;
    const auto shared = std::make_shared<claimed_work>(count, per_claim, helpers, std::move(job));
    start_helpers(shared);
    shared->work();
    shared->wait();
}

// Cells a thread claims at once: enough to pay for the claim, few enough that the threads end together.
constexpr std::size_t cells_per_claim = 32;

} // namespace

grid_results compute_cell_range(const sensitivity_grid& grid, std::size_t first, std::size_t last,
                                unsigned threads) {
    last = std::min(last, grid.cell_count());
    first = std::min(first, last);
    grid_results results{std::vector<grid_cell>(last - first), std::vector<char>(last - first, 0)};
    const std::size_t columns = grid.column_count();
    share_out(last - first, cells_per_claim, threads, [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at) {
            cell_outcome out = grid.compute_outcome((first + at) / columns, (first + at) % columns);
            results.cells[at] = std::move(out.cell);
            results.lasts[at] = out.desired_lasts;
        }
    });
    return results;
}

void compute_rows(const sensitivity_grid& grid, unsigned threads, const row_sink& row_done) {
    share_out(grid.row_count(), 1, threads, [&](std::size_t from, std::size_t to) {
        // On the stack: a helper's first allocation would cost it an arena of its own and fresh pages.
        std::array<cell_outcome, max_axis_values> outcomes;
        const std::span<cell_outcome> row(outcomes.data(), grid.column_count());
        for (std::size_t r = from; r < to; ++r) {
            for (std::size_t column = 0; column < row.size(); ++column)
                row[column] = grid.compute_outcome(r, column);
            row_done(r, row);
        }
    });
}

grid_results compute_all_cells(const sensitivity_grid& grid, unsigned threads) {
    return compute_cell_range(grid, 0, grid.cell_count(), threads);
}

} // namespace corvantis
