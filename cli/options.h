// What a command line asks for, read with QCommandLineParser. Nothing is validated here beyond the options
// themselves: the field texts go through the form's own reading later, so "10,000" is fine.
#pragma once

#include "cli/grid_options.h"
#include "engine/market_risk.h"
#include "engine/validation.h"
#include "figures/schedule_table.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <variant>

namespace corvantis::cli {

enum class output_format { text, json, csv };

struct request {
    // Indexed by form_field; empty where the option was not given.
    std::array<std::optional<QString>, form_field_count> fields;
    std::optional<bool> do_not_derisk;
    QString plan_path;
    output_format format = output_format::text;
    std::optional<schedule_kind> schedule;
    QString report_path;
    // The plans of --compare, in the order given; empty for a single plan.
    QStringList compare_paths;
    std::optional<double> inflation_percent;
    // Set by --vary: a grid of plans around the one the fields give.
    std::optional<grid_choice> grid;
    // Set by --risk: the plan over many markets instead of one constant rate.
    std::optional<risk_settings> risk;
};

// How many plans --compare takes, in words: "two to six".
QString compared_plans_range();

// The end of a run: its exit status and the bytes for standard output and standard error.
struct outcome {
    int status = 0;
    std::string out;
    std::string err;
};

inline constexpr int exit_success = 0;
inline constexpr int exit_write_failure = 1;
inline constexpr int exit_usage = 2;

// "corvantis-cli: " + reason + a line end, the reason folded onto one line.
std::string error_line(const QString& reason);

// A request, or the finished outcome of --help, --version or a bad option. args[0] is the program.
std::variant<request, outcome> parse_arguments(const QStringList& args);

} // namespace corvantis::cli
