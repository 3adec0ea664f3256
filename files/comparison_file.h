// A comparison: the plans of a Compare Plans window, each named, and the money they are shown in, kept in
// one JSON file (extension .corvantis-comparison):
//   { "corvantis_comparison": 1,
//     "plans": [ { "name": "Plan A", "current_age": "45", ..., "do_not_derisk": false }, ... ],
//     "todays_dollars": { "shown": false, "inflation_percent": 2.5 } }
// Each plan is read with a plan file's refusals, its messages naming the plan; one to six plans, each named.
// A comparison's format tells which plan format its plans are in.
#pragma once

#include "engine/todays_dollars.h"
#include "files/plan_file.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace corvantis {

inline constexpr int comparison_format_version = 1;
inline constexpr const char* comparison_version_key = "corvantis_comparison";
inline constexpr const char* comparison_extension = "corvantis-comparison";
// A comparison holds up to this many plans; corvantis-cli compares at least min_compared_plans of them.
inline constexpr int max_compared_plans = 6;
inline constexpr int min_compared_plans = 2;

// The plan format of the plans within a comparison of each format, from format 1 on.
inline constexpr std::array<int, comparison_format_version> plan_formats_in_comparisons{1};
static_assert(plan_formats_in_comparisons.back() == plan_format_version,
              "a new plan format steps the comparison format, so that older comparisons still read");

// The formats a reader opens, 1 to the number of plan formats listed, and how their plans read.
struct comparison_format {
    std::span<const int> plan_formats = plan_formats_in_comparisons;
    plan_format plans{};
};

struct named_plan {
    QString name;
    plan texts;
    friend bool operator==(const named_plan&, const named_plan&) = default;
};

struct comparison {
    std::vector<named_plan> plans;
    bool todays_dollars_shown = false;
    double inflation_percent = default_inflation_percent;
    friend bool operator==(const comparison&, const comparison&) = default;
};

struct comparison_read_result {
    std::optional<comparison> read;
    QString error; // one sentence naming the file, and the plan when the fault is in one
};

//   Plan "Plan B" in "two.corvantis-comparison" has no "end_age" key.
comparison_read_result parse_comparison(const QByteArray& bytes, const QString& file_name_for_messages,
                                        const comparison_format& format = {});
comparison_read_result read_comparison_file(const QString& path);

// Indented UTF-8 JSON ending in a line break, in the newest format.
QByteArray comparison_json(const comparison& saved, const comparison_format& format = {});

// write_atomically of comparison_json: "" on success, else the reason.
QString write_comparison_file(const QString& path, const comparison& saved);

// Whether the path names a comparison rather than a plan, by its extension.
bool is_comparison_path(const QString& path);

} // namespace corvantis
