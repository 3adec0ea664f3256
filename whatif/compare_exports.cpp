/*
 * Takes the comparison out of its window as a CSV file, a PDF or printed pages. The three commands
 * first go through refuse_unshown, which stops them while a plan has no figures; past that check
 * the figures can be read without testing again. Plans and views are read from the session in
 * parallel, the view at an index belonging to the plan at the same index.
 */
#include "whatif/compare_exports.h"

#include "ui/status_bar.h"
#include "whatif/compare_session.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace corvantis {

namespace {

// A plan without figures cannot stand in a table of figures; the user is told which to mend.
bool refuse_unshown(const compare_session& session, const QString& title) {
    // Names are gathered over the whole list before anything is told, so one message covers all
    // the plans to mend.
    QStringList refused;
    for (std::size_t c = 0; c < session.plans().size(); ++c)
        if (!session.views()[c].figures)
            refused << session.plans()[c].name;
    if (refused.isEmpty())
        return false;
    session.dialogs().tell(
        session.window(), message_kind::error, title,
        QStringLiteral("The figures of %1 cannot be computed. Correct the plan's entries, or "
                       "remove it, first.")
            .arg(refused.join(QStringLiteral(", "))));
    return true;
}

} // namespace

std::vector<compared_plan> shown_plans(const compare_session& session) {
    std::vector<compared_plan> plans;
    for (std::size_t c = 0; c < session.plans().size(); ++c) {
        const auto& figures = session.views()[c].figures;
        // One plan without figures empties the whole result, so a caller does not get a table with
        // a plan silently left out.
        if (!figures)
            return {};
        plans.push_back({session.plans()[c].name.toStdString(), *figures});
    }
    return plans;
}

void export_comparison_as_csv(const compare_session& session) {
    const QString title = QString::fromUtf8(export_comparison_title);
    if (refuse_unshown(session, title))
        return;
    const dialog_services& dialogs = session.dialogs();
    file_places& places = *dialogs.files.places;
    const QString path = dialogs.files.save(
        session.window(),
        {title, QStringLiteral("CSV files (*.csv)"),
         places.suggest(named_for_plan(places.plan_name, QStringLiteral("comparison.csv")), QDir::homePath()),
         QStringLiteral("csv")});
    // An empty path ends the command before anything is remembered or written.
    if (path.isEmpty())
        return;
    // Remembered before the write, so also when the export then fails; the session's own saves
    // remember a path only after success.
    places.remember(path);
    const QString error = export_comparison(path, shown_plans(session), session.inflation());
    if (!error.isEmpty()) {
        dialogs.tell(session.window(), message_kind::error, title, error);
        return;
    }
    show_status(session.window(), QStringLiteral("Saved %1 in %2.")
                                      .arg(QFileInfo(path).fileName(),
                                           QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

// Every plan must have figures, since the optional is dereferenced unchecked; the callers here run
// refuse_unshown first. The money note stays empty unless an inflation rate is in force.
comparison_report shown_report(const compare_session& session) {
    comparison_report report;
    for (std::size_t c = 0; c < session.plans().size(); ++c)
        report.plans.push_back({session.plans()[c].name.toStdString(), *session.views()[c].figures,
                                session.views()[c].balances});
    if (session.inflation())
        report.money_note = QString::fromStdString(todays_dollars_phrase(*session.inflation()));
    return report;
}

namespace {

// The report as it stands when asked for; later edits in the window do not reach pages being drawn.
paper_document report_document(const compare_session& session) {
    // Both callbacks share this one constant report, so drawing and PDF writing see the same
    // figures and copying a callback does not copy the report. The date is taken once for the same
    // reason: pages drawn across midnight carry one day.
    auto report = std::make_shared<const comparison_report>(shown_report(session));
    const QDate today = QDate::currentDate();
    return {QString::fromUtf8(save_comparison_report_title),
            named_for_plan(session.dialogs().files.places->plan_name, QStringLiteral("comparison report")),
            [report, today](QPagedPaintDevice& device, const report_progress& progress) {
                return render_comparison_report(device, *report, today, progress);
            },
            [report, today](const QString& path, const report_progress& progress) {
                return write_comparison_pdf(path, *report, today, progress);
            }};
}

} // namespace

void save_comparison_report(const compare_session& session, int progress_delay_ms) {
    // The refusal comes first because report_document builds the report at once, and that needs
    // figures for each plan.
    if (!refuse_unshown(session, QString::fromUtf8(save_comparison_report_title)))
        save_as_pdf(session.window(), report_document(session), session.dialogs(), progress_delay_ms);
}

void print_comparison_report(const compare_session& session, int progress_delay_ms) {
    if (!refuse_unshown(session, QStringLiteral("Print")))
        print_paper(session.window(), report_document(session), session.dialogs(), progress_delay_ms);
}

} // namespace corvantis
