// corvantis-cli's grid of neighbouring plans: --vary FIELD=FROM:TO:STEP, once for rows and again for
// columns, and --figure NAME for the figure each cell shows.
#pragma once

#include "engine/plan_figures.h"
#include "engine/sensitivity_grid.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace corvantis::cli {

// The most threads --jobs gives a grid: far more than any machine's cores, and small enough that a thread per
// job could be started.
inline constexpr std::int64_t max_grid_jobs = 1024;

struct grid_choice {
    grid_axis rows;
    std::optional<grid_axis> columns;
    plan_figure figure = plan_figure::max_annual_distribution;
    // --jobs: at most this many threads compute the cells; otherwise as many as the work repays.
    std::optional<unsigned> jobs;
};

// --vary, --figure and --jobs, as the help lists them.
QList<QCommandLineOption> grid_options();

// The axis of one --vary value such as "growth=5:9:0.5", or why it is refused, naming the option:
//   "--vary growth=9:5:0.5: To must be at least From."
std::variant<grid_axis, QString> read_vary(const QString& value);

// Fills `grid` when --vary is given; refuses --figure or --jobs without --vary, a --jobs that is not a whole
// number of 1 or more, a third --vary, the same field twice,
// and --vary with the options of one plan's outputs (--schedule, --report).
std::optional<QString> read_grid_options(const QCommandLineParser& parser, std::optional<grid_choice>& grid);

} // namespace corvantis::cli
