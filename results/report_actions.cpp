/*
 * Packs a projection into a paper_document, made of a title, a suggested name and two rendering
 * callbacks, and hands it to the shared save or print routine.
 */
#include "results/report_actions.h"

#include "report/report.h"

#include <QDate>

namespace corvantis {

namespace {

paper_document report_of(std::shared_ptr<const projection> shown, const dialog_services& dialogs) {
    // The date is read once and captured by value, so the suggested name and both renderings carry
    // the same day even when midnight passes in between. Each callback also holds a share of the
    // projection, which keeps it alive for as long as the document exists.
    const QDate today = QDate::currentDate();
    return {QStringLiteral("Save Report as PDF"),
            report_name(dialogs.files.places->plan_name, today.toString(Qt::ISODate)),
            [shown, today](QPagedPaintDevice& device, const report_progress& progress) {
                return render_report(device, *shown, today, progress);
            },
            [shown, today](const QString& path, const report_progress& progress) {
                return write_report_pdf(path, *shown, today, progress);
            }};
}

} // namespace

void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown,
                        const dialog_services& dialogs, int progress_delay_ms) {
    save_as_pdf(parent, report_of(std::move(shown), dialogs), dialogs, progress_delay_ms);
}

void print_report(QWidget* parent, std::shared_ptr<const projection> shown, const dialog_services& dialogs,
                  int progress_delay_ms) {
    print_paper(parent, report_of(std::move(shown), dialogs), dialogs, progress_delay_ms);
}

} // namespace corvantis
