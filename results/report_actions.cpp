#include "results/report_actions.h"

#include "report/report.h"
#include "ui/report_progress_dialog.h"

#include <QDate>
#include <QDir>
#include <QPrinter>
#include <QStandardPaths>

namespace corvantis {

namespace {

const QString save_title = QStringLiteral("Save Report as PDF");
const QString print_title = QStringLiteral("Print");

QString report_name_on(const QDate& date, const file_places& places) {
    return report_name(places.plan_name, date.toString(Qt::ISODate));
}

QString suggested_pdf_path(const QDate& date, const file_places& places) {
    return places.suggest(report_name_on(date, places) + QStringLiteral(".pdf"),
                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace

void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown,
                        const dialog_services& dialogs, int progress_delay_ms) {
    file_places& places = *dialogs.files.places;
    const QDate today = QDate::currentDate();
    const QString path =
        dialogs.files.save(parent, {save_title, QStringLiteral("PDF documents (*.pdf)"),
                                    suggested_pdf_path(today, places), QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    places.remember(path);
    report_progress_dialog progress(parent, save_title, progress_delay_ms);
    const QString failure = write_report_pdf(path, *shown, today, progress.callback());
    if (!failure.isEmpty() && !progress.cancelled())
        dialogs.tell(parent, message_kind::error, save_title, failure);
}

void print_report(QWidget* parent, std::shared_ptr<const projection> shown, const dialog_services& dialogs,
                  int progress_delay_ms) {
    file_places& places = *dialogs.files.places;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(default_report_page_layout());
    // The print dialog names a file printed to after the document.
    const QDate today = QDate::currentDate();
    printer.setDocName(report_name_on(today, places));
    printer.setCreator(QStringLiteral("Corvantis"));
    if (!dialogs.print(parent, printer))
        return;
    report_progress_dialog progress(parent, print_title, progress_delay_ms);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        places.remember(printer.outputFileName());
    if (!render_report(printer, *shown, today, progress.callback()) && !progress.cancelled()) {
        const QString name =
            printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        dialogs.tell(parent, message_kind::error, print_title,
                     QStringLiteral("The report could not be printed on %1.").arg(name));
    }
}

} // namespace corvantis
