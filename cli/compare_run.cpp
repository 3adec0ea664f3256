/*
 * Runs --compare in stages over the whole list: paths are read into compared_sources, their number
 * is checked, each is calculated, all are deflated when a rate is given, and only then is the
 * output written. A step that can fail hands back either its result or a finished outcome, and
 * run_compare returns the first such outcome at once, so no partial comparison is printed. The
 * vectors of sources and of projections run in step: index i is the same plan in both.
 */
#include "cli/compare_run.h"

#include "cli/compare_outputs.h"
#include "cli/plan_calculation.h"
#include "files/comparison_csv.h"
#include "files/comparison_file.h"
#include "files/native_path.h"
#include "files/plan_file.h"

#include <QFileInfo>

#include <algorithm>
#include <variant>
#include <vector>

namespace corvantis::cli {
namespace {

// A plan to compare, with the place a message names it by: "\"a.corvantis\"", or
// "\"two.corvantis-comparison\", plan \"Plan B\"".
struct compared_source {
    // Used only for refusals; `name` is what the output shows, and nothing here requires it to be
    // unique.
    QString place;
    std::string name;
    plan texts;
};

outcome refused(const QString& place, const std::string& message) {
    // Both parts go in with one arg call, so a "%2" in a file's name stays as it is instead of
    // being replaced by the message.
    return {exit_usage, {}, error_line(QStringLiteral("%1: %2").arg(place, QString::fromStdString(message)))};
}

// The plans of one file: a plan file's one, named by its base name, or every plan of a comparison file.
std::variant<std::vector<compared_source>, outcome> sources_of(const QString& path) {
    const QString file = QStringLiteral("\"%1\"").arg(display_path(path));
    if (is_comparison_path(path)) {
        const comparison_read_result read = read_comparison_file(path);
        if (!read.read)
            return outcome{exit_usage, {}, error_line(read.error)};
        std::vector<compared_source> sources;
        for (const named_plan& plan : read.read->plans)
            sources.push_back({QStringLiteral("%1, plan \"%2\"").arg(file, plan.name),
                               plan.name.toStdString(), plan.texts});
        return sources;
    }
    // The name below loses only its last suffix: "a.b.corvantis" becomes "a.b".
    const plan_read_result read = read_plan_file(path);
    if (!read.read)
        return outcome{exit_usage, {}, error_line(read.error)};
    // A byte of the file's name that is no character shows as U+FFFD, as in every message.
    return std::vector<compared_source>{
        {file, display_path(QFileInfo(path).completeBaseName()).toStdString(), *read.read}};
}

// Leaves todays_dollars empty: the deflator needs the longest year over all plans, so deflate_all
// fills it once every plan is calculated.
std::variant<compared_projection, outcome> calculate_source(const compared_source& source) {
    form_field last_read = form_field::current_age;
    auto calculated = calculate_texts(source.texts.fields, source.texts.do_not_derisk, last_read);
    if (const auto* message = std::get_if<std::string>(&calculated))
        return refused(source.place, *message);
    return compared_projection{
        source.name, std::get<std::shared_ptr<const projection>>(std::move(calculated)), {}};
}

// Every plan at one rate: the deflator computes each year's factor once for all of them.
std::optional<outcome> deflate_all(std::vector<compared_projection>& plans,
                                   const std::vector<compared_source>& sources, double inflation_percent) {
    // One rule has to reach the last year of the longest plan: for plans that need 25 and 40 years
    // it is built for 40 and used for both.
    std::int64_t longest = 0;
    for (const compared_projection& plan : plans)
        longest = std::max(longest, longest_deflation_year(*plan.nominal));
    const todays_dollars rule(inflation_percent, longest);
    // On a refusal the plans before i are already deflated; run_compare then returns and drops
    // them all.
    for (std::size_t i = 0; i < plans.size(); ++i) {
        auto deflated = deflate(*plans[i].nominal, rule);
        if (const auto* message = std::get_if<std::string>(&deflated))
            return refused(sources[i].place, *message);
        plans[i].todays_dollars = std::move(std::get<projection>(deflated));
    }
    return std::nullopt;
}

// Text and CSV show one set of figures and so go through shown_figures; JSON holds the nominal and
// the deflated figures and takes the plans whole.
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
    std::vector<compared_source> sources;
    for (const QString& path : r.compare_paths) {
        auto read = sources_of(path);
        if (auto* failed = std::get_if<outcome>(&read))
            return std::move(*failed);
        for (compared_source& source : std::get<std::vector<compared_source>>(read))
            sources.push_back(std::move(source));
    }
    // Counts plans, not paths: a comparison file of three plans and one plan file make four.
    // Tested before the first calculation, so a wrong number is refused without computing
    // anything.
    if (sources.size() < static_cast<std::size_t>(min_compared_plans) ||
        sources.size() > static_cast<std::size_t>(max_compared_plans))
        return {exit_usage,
                {},
                error_line(QStringLiteral("--compare takes %1 plans; %2 given")
                               .arg(compared_plans_range())
                               .arg(sources.size()))};
    std::vector<compared_projection> plans;
    plans.reserve(sources.size());
    for (const compared_source& source : sources) {
        auto calculated = calculate_source(source);
        if (auto* failed = std::get_if<outcome>(&calculated))
            return std::move(*failed);
        plans.push_back(std::move(std::get<compared_projection>(calculated)));
    }
    if (r.inflation_percent)
        if (std::optional<outcome> failed = deflate_all(plans, sources, *r.inflation_percent))
            return std::move(*failed);
    return {exit_success, output_of(r, plans), {}};
}

} // namespace corvantis::cli
