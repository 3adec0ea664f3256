/*
 * Sends a report to a PDF file or to a printer along the same path: ask the user, return quietly
 * if they decline, then run the document's own callback under a progress dialog. The callback
 * reports each step and is told whether to go on. Cancelling can make it fail too, so an error is
 * shown only when the user did not cancel. Both functions dereference the places pointer in the
 * dialog services, which must not be null.
 */
#include "paper/paper_actions.h"

#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>

namespace corvantis {

namespace {

const QString print_title = QStringLiteral("Print");

// Shows itself only when the report outlasts the delay; cancelling it makes the next page report false.
class report_progress_dialog {
  public:
    report_progress_dialog(QWidget* parent, const QString& title, int delay_ms)
        : dialog_(QStringLiteral("Preparing the report\u2026"), QStringLiteral("Cancel"), 0, 1, parent) {
        dialog_.setWindowTitle(title);
        // For a modal dialog setValue also processes events, which lets a click on Cancel arrive
        // while the report is still being made.
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(delay_ms);
        // By default, reaching the maximum, say 3 of 3, resets the dialog. Without that, the last
        // step leaves its state alone for cancelled() to read afterwards.
        dialog_.setAutoReset(false);
    }

    // The function returned captures this object, so it must not be called once the dialog is
    // gone; both users keep the dialog in a local throughout the call.
    report_progress callback() {
        return [this](int done, int total) {
            // The maximum goes first because the dialog starts with a range of 0 to 1, in which a
            // value such as 2 of 5 would not fit.
            dialog_.setMaximum(total);
            dialog_.setValue(done);
            return !dialog_.wasCanceled();
        };
    }

    bool cancelled() const { return dialog_.wasCanceled(); }

  private:
    QProgressDialog dialog_;
};

} // namespace

void save_as_pdf(QWidget* parent, const paper_document& document, const dialog_services& dialogs,
                 int progress_delay_ms) {
    file_places& places = *dialogs.files.places;
    const QString suggested =
        places.suggest(document.name + QStringLiteral(".pdf"),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString path =
        dialogs.files.save(parent, {document.save_title, QStringLiteral("PDF documents (*.pdf)"), suggested,
                                    QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    // Remembered before writing, so the chosen place is kept even when the report fails or is
    // cancelled.
    places.remember(path);
    report_progress_dialog progress(parent, document.save_title, progress_delay_ms);
    const QString failure = document.write_pdf(path, progress.callback());
    if (!failure.isEmpty() && !progress.cancelled())
        dialogs.tell(parent, message_kind::error, document.save_title, failure);
}

void print_paper(QWidget* parent, const paper_document& document, const dialog_services& dialogs,
                 int progress_delay_ms) {
    file_places& places = *dialogs.files.places;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that the user's choices there come after these defaults.
    printer.setPageLayout(default_report_page_layout());
    // The print dialog names a file printed to after the document.
    printer.setDocName(document.name);
    printer.setCreator(QStringLiteral("Corvantis"));
    if (!dialogs.print(parent, printer))
        return;
    report_progress_dialog progress(parent, print_title, progress_delay_ms);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        places.remember(printer.outputFileName());
    if (!document.render(printer, progress.callback()) && !progress.cancelled()) {
        // Printing to a file can leave the printer name empty, and the message then names the
        // file.
        const QString name =
            printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        dialogs.tell(parent, message_kind::error, print_title,
                     QStringLiteral("The report could not be printed on %1.").arg(name));
    }
}

} // namespace corvantis
