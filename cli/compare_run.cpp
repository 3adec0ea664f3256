#include "cli/compare_run.h"

#include "cli/compare_outputs.h"
#include "cli/plan_calculation.h"
#include "files/comparison_csv.h"
#include "files/native_path.h"
#include "files/plan_file.h"

#include <QFileInfo>

#include <algorithm>
#include <variant>
#include <vector>

namespace corvantis::cli {
namespace {

outcome refused(const QString& path, const std::string& message) {
    return {
        exit_usage,
        {},
        error_line(QStringLiteral("\"%1\": %2").arg(display_path(path), QString::fromStdString(message)))};
}

// The plan of one file, or the outcome that refuses it.
std::variant<compared_projection, outcome> calculate_file(const QString& path) {
    const plan_read_result read = read_plan_file(path);
    if (!read.read)
        return outcome{exit_usage, {}, error_line(read.error)};
    form_field last_read = form_field::current_age;
    auto calculated = calculate_texts(read.read->fields, read.read->do_not_derisk, last_read);
    if (const auto* message = std::get_if<std::string>(&calculated))
        return refused(path, *message);
    // A byte of the file's name that is no character shows as U+FFFD, as in every message.
    return compared_projection{display_path(QFileInfo(path).completeBaseName()).toStdString(),
                               std::get<std::shared_ptr<const projection>>(std::move(calculated)),
                               {}};
}

// Every plan at one rate: the deflator computes each year's factor once for all of them.
std::optional<outcome> deflate_all(std::vector<compared_projection>& plans, const QStringList& paths,
                                   double inflation_percent) {
    std::int64_t longest = 0;
    for (const compared_projection& plan : plans)
        longest = std::max(longest, longest_deflation_year(*plan.nominal));
    const todays_dollars rule(inflation_percent, longest);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto deflated = deflate(*plans[i].nominal, rule);
        if (const auto* message = std::get_if<std::string>(&deflated))
            return refused(paths[static_cast<qsizetype>(i)], *message);
        plans[i].todays_dollars = std::move(std::get<projection>(deflated));
    }
    return std::nullopt;
}

std::string output_of(const request& r, const std::vector<compared_projection>& plans) {
    switch (r.format) {
    case output_format::text: {
        const std::string table = comparison_text(shown_figures(plans));
        return r.inflation_percent ? todays_dollars_heading(*r.inflation_percent) + table : table;
    }
    case output_format::json:
        return comparison_json(plans, r.inflation_percent);
    case output_format::csv:
        return comparison_csv(shown_figures(plans), r.inflation_percent);
    }
    return {};
}

} // namespace

outcome run_compare(const request& r) {
    std::vector<compared_projection> plans;
    plans.reserve(static_cast<std::size_t>(r.compare_paths.size()));
    for (const QString& path : r.compare_paths) {
        auto calculated = calculate_file(path);
        if (auto* failed = std::get_if<outcome>(&calculated))
            return std::move(*failed);
        plans.push_back(std::move(std::get<compared_projection>(calculated)));
    }
    if (r.inflation_percent)
        if (std::optional<outcome> failed = deflate_all(plans, r.compare_paths, *r.inflation_percent))
            return std::move(*failed);
    return {exit_success, output_of(r, plans), {}};
}

} // namespace corvantis::cli
