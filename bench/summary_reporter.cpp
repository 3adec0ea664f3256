/*
 * Runs as the benchmark library's console reporter and ends with a pass-or-miss table. As results
 * arrive, the reporting step prints them as usual and keeps one figure per benchmark name, in
 * milliseconds and with its counters. Once the benchmarks are done, the final step walks a fixed
 * list of targets, looks up each name among the kept figures and prints the value beside its
 * limit. The two steps share only that map, so a target whose name matches no kept figure comes
 * out as "not run" and fails nothing.
 */
#include "summary_reporter.h"

#include <cstdio>
#include <optional>

namespace corvantis::bench {

namespace {

double to_ms(double value, benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return value * 1e-6;
    case benchmark::kMicrosecond:
        return value * 1e-3;
    case benchmark::kMillisecond:
        return value;
    case benchmark::kSecond:
        return value * 1e3;
    }
    // Reached only by a value outside the enumerators. With no default case, a compiler can still
    // warn when the library gains a unit.
    return value;
}

// One line of the final table. A row takes its value in one of three ways: from a counter if
// counter is set, else as the ratio of two times if over is set, else as the plain time in
// milliseconds.
struct target_row {
    const char* what;
    // The full name under which the run is reported, suffixes included: Iterations(10) and
    // UseManualTime() give "startup_to_shown_disclaimer/iterations:10/manual_time". Changing the
    // iteration count or the timing mode of a benchmark therefore needs the same change here, or
    // the row reads "not run".
    const char* benchmark;
    const char* over;    // a second benchmark to divide by, or a counter pair "counter/counter", or nullptr
    const char* counter; // when set, the value is this counter of benchmark, not its time
    // The largest value that still passes: a ratio of exactly 1.5 meets a limit of 1.5.
    double limit;
    // Printed only, with no conversion. A row without a counter must use "ms" for a time or "x"
    // for a ratio; a counter row names the unit its benchmark already stored.
    const char* unit;
};

// Printed in this order. A label that starts with two spaces reads on from the row above it ("the
// same", "meanwhile"), so such rows must stay together when the list is edited.
constexpr target_row rows[] = {
    {"compute_projection / bare loop, typical", "compute_projection_engine/typical",
     "compute_projection_bare_loop/typical", nullptr, 1.5, "x"},
    {"compute_projection / bare loop, largest", "compute_projection_engine/largest",
     "compute_projection_bare_loop/largest", nullptr, 1.5, "x"},
    {"results window built, typical", "results_window_build/typical/manual_time", nullptr, nullptr, 16, "ms"},
    {"results window built, largest", "results_window_build/largest/manual_time", nullptr, nullptr, 100,
     "ms"},
    {"year selection, max box, typical", "year_selection/max_box/typical/manual_time", nullptr, nullptr, 1,
     "ms"},
    {"year selection, max box, largest", "year_selection/max_box/largest/manual_time", nullptr, nullptr, 1,
     "ms"},
    {"year selection, desired box, typical", "year_selection/desired_box/typical/manual_time", nullptr,
     nullptr, 1, "ms"},
    {"year selection, desired box, largest", "year_selection/desired_box/largest/manual_time", nullptr,
     nullptr, 1, "ms"},
    {"year list opened, max box, typical", "showPopup/max_box/typical/manual_time", nullptr, nullptr, 16,
     "ms"},
    {"year list opened, max box, largest", "showPopup/max_box/largest/manual_time", nullptr, nullptr, 16,
     "ms"},
    {"year list opened, desired box, largest", "showPopup/desired_box/largest/manual_time", nullptr, nullptr,
     16, "ms"},
    {"Summary opened, typical", "popup_open/summary/typical/manual_time", nullptr, nullptr, 16, "ms"},
    {"Calculations opened, typical", "popup_open/calculations/typical/manual_time", nullptr, nullptr, 16,
     "ms"},
    {"Visual opened, typical", "popup_open/visual/typical/manual_time", nullptr, nullptr, 16, "ms"},
    {"Tax guide opened, typical", "popup_open/tax_guide/typical/manual_time", nullptr, nullptr, 16, "ms"},
    {"Visual opened, largest", "popup_open/visual/largest/manual_time", nullptr, nullptr, 100, "ms"},
    {"Visual graph repaint, largest", "visual_graph_repaint/largest/manual_time", nullptr, nullptr, 16, "ms"},
    {"Sensitivity grid 21 x 21 computed and painted, typical",
     "grid_computed_and_painted/typical_21x21/manual_time", nullptr, nullptr, 16, "ms"},
    {"Sensitivity grid 101 x 101 computed and painted, typical",
     "grid_computed_and_painted/typical_101x101/manual_time", nullptr, nullptr, 100, "ms"},
    {"Sensitivity grid 41 x 41 of 100,000-year plans, worker time",
     "grid_computed_and_painted/largest_41x41/iterations:3/manual_time", nullptr, "worker_ms", 1000, "ms"},
    {"  longest event-thread step meanwhile",
     "grid_computed_and_painted/largest_41x41/iterations:3/manual_time", nullptr, "longest_step_ms", 16,
     "ms"},
    {"  the same, in processor time", "grid_computed_and_painted/largest_41x41/iterations:3/manual_time",
     nullptr, "longest_step_cpu_ms", 16, "ms"},
    {"  longest event-thread step, 101 x 101 typical",
     "grid_computed_and_painted/typical_101x101/manual_time", nullptr, "longest_step_ms", 16, "ms"},
    {"  the same, in processor time", "grid_computed_and_painted/typical_101x101/manual_time", nullptr,
     "longest_step_cpu_ms", 16, "ms"},
    {"Market Risk opened to painted, history, typical", "market_risk_opened_and_painted/manual_time", nullptr,
     nullptr, 50, "ms"},
    {"Market Risk change to repainted, 10,000 shuffled paths",
     "market_risk_change_repainted/shuffled_10000/manual_time", nullptr, nullptr, 100, "ms"},
    {"  longest event-thread step meanwhile", "market_risk_change_repainted/shuffled_10000/manual_time",
     nullptr, "longest_step_ms", 16, "ms"},
    {"  longest event-thread step, 100,000 shuffled paths",
     "market_risk_change_repainted/shuffled_100000/iterations:5/manual_time", nullptr, "longest_step_ms", 16,
     "ms"},
    {"CSV export, both schedules to disk, largest", "csv_export/largest/real_time", nullptr, nullptr, 100,
     "ms"},
    {"  the same / its shortest-text floor", "csv_export/largest/real_time",
     "csv_export_floor/largest/real_time", nullptr, 1.5, "x"},
    {"CSV text of both schedules, largest", "csv_text/largest", nullptr, nullptr, 100, "ms"},
    {"PDF report written, typical", "report_pdf/typical/manual_time", nullptr, nullptr, 300, "ms"},
    // Past half a second a progress dialog would show; the largest report should not need it.
    {"PDF report written, largest", "report_pdf/largest/manual_time", nullptr, nullptr, 500, "ms"},
    {"start-up to disclaimer / same-look floor", "startup_to_shown_disclaimer/iterations:10/manual_time",
     nullptr, "ratio", 1.05, "x"},
    {"  the same / a bare one-label window", "startup_to_shown_disclaimer/iterations:10/manual_time", nullptr,
     "ratio_bare", 1.15, "x"},
    {"resident memory, main window / bare Qt", "resident_memory_main_window/iterations:3/manual_time",
     nullptr, "ratio", 1.2, "x"},
    {"corvantis-cli start-up to output / bare QtCore",
     "cli_startup_to_first_output/iterations:40/manual_time", nullptr, "ratio", 1.2, "x"},
    {"corvantis-cli CSV, max, 100,000 years / floor", "cli_csv_max_largest", "shortest_text_csv_max_largest",
     nullptr, 1.5, "x"},
    {"corvantis-cli --compare, six typical plans / one", "cli_compare_six_typical/iterations:40/manual_time",
     nullptr, "ratio", 1.2, "x"},
    // The window paints as well within 16 ms and 100 ms; these are the cells' part.
    {"grid computed, 21 x 21 typical", "grid_compute/typical_21x21", nullptr, nullptr, 16, "ms"},
    {"grid computed, 101 x 101 typical", "grid_compute/typical_101x101", nullptr, nullptr, 100, "ms"},
    {"grid computed, 41 x 41 of 100,000 years", "grid_compute/largest_41x41/iterations:3", nullptr, nullptr,
     1000, "ms"},
    {"corvantis-cli --vary 101 x 101 / one plan, text", "cli_vary_101x101/text/iterations:20/manual_time",
     nullptr, "ratio", 1.5, "x"},
    {"market risk, history, every cycle of 55 years", "market_risk_run/history_55_years/real_time", nullptr,
     nullptr, 1, "ms"},
    {"market risk, 10,000 shuffled paths, every core",
     "market_risk_run/bootstrap_10000x55_every_core/real_time", nullptr, nullptr, 16, "ms"},
    {"market risk, 10,000 shuffled paths, one core", "market_risk_run/bootstrap_10000x55_one_core/real_time",
     nullptr, nullptr, 50, "ms"},
    {"market risk, 10,000 random markets, every core",
     "market_risk_run/lognormal_10000x55_every_core/real_time", nullptr, nullptr, 16, "ms"},
    {"market risk, 10,000 random markets, one core", "market_risk_run/lognormal_10000x55_one_core/real_time",
     nullptr, nullptr, 100, "ms"},
    {"market risk, 100,000 x 100 random, peak MiB",
     "market_risk_peak_memory/lognormal_100000x100/iterations:1", nullptr, "peak_MiB", 400, "MiB"},
    {"market risk, 100,000 x 100 shuffled, peak MiB",
     "market_risk_peak_memory/bootstrap_100000x100/iterations:1", nullptr, "peak_MiB", 400, "MiB"},
    {"corvantis-cli --vary 101 x 101 / one plan, json", "cli_vary_101x101/json/iterations:20/manual_time",
     nullptr, "ratio", 1.5, "x"},
    {"corvantis-cli --risk bootstrap, 10,000 paths, added",
     "cli_risk_10000_paths/bootstrap/iterations:40/manual_time", nullptr, "extra_ms", 16, "ms"},
};

} // namespace

// Prints through the base class first, then picks the figures to keep. A run that ended in an
// error stores nothing, so it cannot pass for a quick result.
void summary_reporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // With repetitions the library also reports aggregates such as the mean and the standard
        // deviation; the median alone is used, as one slow repetition hardly moves it.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median)
            continue;
        // clang-format writes a capture's "max_box/typical" as "max_box / typical", which the name keeps.
        std::string name = run.run_name.str();
        // Turns "year_selection/max_box / typical/manual_time" into
        // "year_selection/max_box/typical/manual_time", the spelling the target rows use. Each
        // search resumes at the slash just written, so several such gaps in one name are all
        // closed.
        for (std::size_t at = name.find(" / "); at != std::string::npos; at = name.find(" / ", at))
            name.replace(at, 3, 1, '/');
        // A single run stands in when there are no repetitions.
        if (!median && figures_.count(name) != 0)
            continue;
        // Creates the entry or overwrites it. With repetitions of 10, 14 and 11 ms the first
        // stores 10, the next two are skipped above, and the median then replaces it with 11.
        figure& f = figures_[name];
        // The adjusted time is already per iteration but in the run's own unit, hence the
        // conversion.
        f.real_ms = to_ms(run.GetAdjustedRealTime(), run.time_unit);
        // Without this, a counter found only in the earlier single run would stay beside the
        // median's.
        f.counters.clear();
        for (const auto& [key, counter] : run.counters)
            f.counters[key] = counter.value;
    }
}

// Needs the figures gathered by ReportRuns, so the table can only be made here, after the last
// report. A missed target changes the printed word and nothing else.
void summary_reporter::Finalize() {
    ConsoleReporter::Finalize();
    // Gives the row's value, or nothing when the benchmark, its counter or the divisor is missing;
    // the caller prints each of these cases as "not run".
    auto value_of = [this](const target_row& row) -> std::optional<double> {
        const auto found = figures_.find(row.benchmark);
        if (found == figures_.end())
            return std::nullopt;
        // Tested before over, so a row that set both would show the counter.
        if (row.counter != nullptr) {
            const auto c = found->second.counters.find(row.counter);
            return c == found->second.counters.end() ? std::nullopt : std::optional<double>(c->second);
        }
        if (row.over == nullptr)
            return found->second.real_ms;
        // The whole of over is looked up as one benchmark name, slashes included.
        const auto base = figures_.find(row.over);
        if (base == figures_.end() || base->second.real_ms == 0.0)
            return std::nullopt;
        // Both times are in milliseconds by now, so 3 ms over 2 ms gives 1.5 even if the two
        // benchmarks report in different units.
        return found->second.real_ms / base->second.real_ms;
    };
    // The widths are minimums: a label longer than 44 characters is printed whole and pushes its
    // own row to the right.
    std::printf("\n%-44s %12s %10s  %s\n", "figure (median)", "measured", "target", "");
    for (const target_row& row : rows) {
        const auto value = value_of(row);
        if (!value) {
            std::printf("%-44s %12s %7s%-3s  not run\n", row.what, "-", "", "");
            continue;
        }
        // The comparison uses the unrounded value, so 16.0004 against a limit of 16 prints as
        // 16.000 and is still MISSED.
        std::printf("%-44s %9.3f %-2s %6s%.2f %-2s %s\n", row.what, *value, row.unit, "<= ", row.limit,
                    row.unit, *value <= row.limit ? "met" : "MISSED");
    }
    std::fflush(stdout);
}

} // namespace corvantis::bench
