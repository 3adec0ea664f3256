/*
 * Carries one command line from its arguments to an outcome. Parsing yields either a finished
 * outcome or a request; a comparison leaves at once, and otherwise the plan file's texts are
 * overlaid with the fields given as options. The merged texts then go to a grid, or are calculated
 * into a projection that feeds a risk run or the single plan's output. A failing stage returns its
 * own outcome, so later stages can rely on the results before them.
 */
#include "cli/run.h"

#include "cli/compare_outputs.h"
#include "cli/compare_run.h"
#include "cli/grid_run.h"
#include "cli/outputs.h"
#include "cli/plan_calculation.h"
#include "cli/risk_run.h"
#include "files/csv_export.h"
#include "files/plan_file.h"

#include <algorithm>
#include <variant>

namespace corvantis::cli {

namespace {

// A null deflated selects the plain figures. When it is set, r.inflation_percent must be set too,
// as it is dereferenced; CSV needs r.schedule and does not look at deflated.
std::string output_of(const request& r, const projection& p, const projection* deflated) {
    switch (r.format) {
    case output_format::text:
        return deflated ? todays_dollars_heading(*r.inflation_percent) + headline_text(*deflated)
                        : headline_text(p);
    case output_format::json:
        return deflated
                   ? projection_json(p, {.name = std::nullopt,
                                         .todays_dollars = deflated_figures{*r.inflation_percent, deflated}})
                   : projection_json(p);
    case output_format::csv:
        return schedule_csv(p, *r.schedule);
    }
    return {};
}

// A second line that says what to do: which option holds the text that does not convert, or where the
// options are when none was given.
std::string refusal_hint(const request& r, const std::array<QString, form_field_count>& texts,
                         form_field last_read) {
    // Only fields given as options count here, so a plan file used without any of them also leads
    // to this hint.
    if (std::none_of(r.fields.begin(), r.fields.end(), [](const auto& field) { return field.has_value(); }))
        return "Try 'corvantis-cli --help'.\n";
    QString text = texts[static_cast<std::size_t>(last_read)];
    // A text that converts was refused for another reason, which the error line already gives.
    if (field_text_converts(last_read, text.toStdString()))
        return {};
    // A newline inside the text would split the hint over several lines.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The three texts go in through one arg call, so a "%3" typed by the user is not replaced in
    // turn.
    return QStringLiteral("--%1: \"%2\" is not a %3\n")
        .arg(QString::fromLatin1(facts_of(last_read).option), text,
             is_whole_number_field(last_read) ? QStringLiteral("whole number") : QStringLiteral("number"))
        .toStdString();
}

plan_texts plan_texts_of(const std::array<QString, form_field_count>& texts, bool do_not_derisk) {
    plan_texts plan;
    for (std::size_t i = 0; i < texts.size(); ++i)
        plan.fields[i] = texts[i].toStdString();
    plan.do_not_derisk = do_not_derisk;
    return plan;
}

} // namespace

// Arguments that do not parse give false here; run parses them again and returns the outcome that
// explains why.
bool asks_for_report(const QStringList& args) {
    const auto parsed = parse_arguments(args);
    const auto* r = std::get_if<request>(&parsed);
    return r != nullptr && !r->report_path.isEmpty();
}

outcome run(const QStringList& args, const report_writer& write_report) {
    // Not const, so that a finished outcome can be moved out.
    auto parsed = parse_arguments(args);
    if (auto* done = std::get_if<outcome>(&parsed))
        return std::move(*done);
    const request& r = std::get<request>(parsed);
    if (!r.compare_paths.isEmpty())
        return run_compare(r);

    std::array<QString, form_field_count> texts;
    bool do_not_derisk = false;
    if (!r.plan_path.isEmpty()) {
        plan_read_result read = read_plan_file(r.plan_path);
        if (!read.read)
            return {exit_usage, {}, error_line(read.error)};
        texts = read.read->fields;
        do_not_derisk = read.read->do_not_derisk;
    }
    // An option wins over the file: 40 in the plan and 45 as option give 45. The test is whether
    // the option was given, so an empty text replaces the file's too.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (r.fields[i])
            texts[i] = *r.fields[i];
    do_not_derisk = r.do_not_derisk.value_or(do_not_derisk);
    // The grid receives the texts before any of them has been calculated here.
    if (r.grid)
        return run_grid(*r.grid, plan_texts_of(texts, do_not_derisk), r.format, r.inflation_percent);

    // The form's order stops at the first failing field, so the last one read is the one refused.
    form_field last_read = form_field::current_age;
    auto calculated = calculate_texts(texts, do_not_derisk, last_read);
    if (const auto* message = std::get_if<std::string>(&calculated))
        return {
            exit_usage, {}, error_line(QString::fromStdString(*message)) + refusal_hint(r, texts, last_read)};
    // p refers to the projection owned by the shared pointer inside calculated, which must
    // therefore outlive it.
    const projection& p = *std::get<std::shared_ptr<const projection>>(calculated);
    if (r.risk)
        return run_risk(*r.risk, p, r.format);

    std::optional<projection> deflated;
    if (r.inflation_percent) {
        auto result = deflate(p, todays_dollars(*r.inflation_percent));
        if (const auto* message = std::get_if<std::string>(&result))
            return {exit_usage, {}, error_line(QString::fromStdString(*message))};
        deflated = std::move(std::get<projection>(result));
    }
    // Built before the report is attempted, then dropped if the report fails.
    outcome done{exit_success, output_of(r, p, deflated ? &*deflated : nullptr), {}};
    if (!r.report_path.isEmpty()) {
        // The report gets p, not the deflated figures. An empty write_report becomes an error
        // text, since calling an empty std::function throws.
        const QString error = write_report ? write_report(p, r.report_path)
                                           : QStringLiteral("this build cannot write PDF reports");
        if (!error.isEmpty())
            return {exit_write_failure, {}, error_line(error)};
    }
    return done;
}

} // namespace corvantis::cli
