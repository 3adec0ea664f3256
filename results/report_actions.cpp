#include "results/report_actions.h"

#include "report/report.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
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

// Shows itself only when the report outlasts the delay; cancelling it makes the next page report false.
class report_progress_dialog {
  public:
    report_progress_dialog(QWidget* parent, const QString& title, int delay_ms)
        : dialog_(QStringLiteral("Preparing the report\u2026"), QStringLiteral("Cancel"), 0, 1, parent) {
        dialog_.setWindowTitle(title);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(delay_ms);
        dialog_.setAutoReset(false);
    }

    report_progress callback() {
        return [this](int done, int total) {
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

report_dialogs modal_report_dialogs() {
    report_dialogs dialogs;
    dialogs.ask_pdf_path = [](QWidget* parent, const QString& suggested) {
        QFileDialog dialog(parent, save_title, suggested, QStringLiteral("PDF documents (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(suggested);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    dialogs.ask_printer = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    dialogs.show_error = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text);
    };
    return dialogs;
}

void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown) {
    save_report_as_pdf(parent, std::move(shown), modal_report_dialogs());
}

void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown,
                        const report_dialogs& dialogs) {
    const QDate today = QDate::currentDate();
    const QString path = dialogs.ask_pdf_path(parent, suggested_pdf_path(today, *dialogs.places));
    if (path.isEmpty())
        return;
    dialogs.places->remember(path);
    report_progress_dialog progress(parent, save_title, dialogs.progress_delay_ms);
    const QString failure = write_report_pdf(path, *shown, today, progress.callback());
    if (!failure.isEmpty() && !progress.cancelled())
        dialogs.show_error(parent, save_title, failure);
}

void print_report(QWidget* parent, std::shared_ptr<const projection> shown) {
    print_report(parent, std::move(shown), modal_report_dialogs());
}

void print_report(QWidget* parent, std::shared_ptr<const projection> shown, const report_dialogs& dialogs) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(default_report_page_layout());
    // The print dialog names a file printed to after the document.
    const QDate today = QDate::currentDate();
    printer.setDocName(report_name_on(today, *dialogs.places));
    printer.setCreator(QStringLiteral("Corvantis"));
    if (!dialogs.ask_printer(parent, printer))
        return;
    report_progress_dialog progress(parent, print_title, dialogs.progress_delay_ms);
    if (printer.outputFormat() == QPrinter::PdfFormat)
        dialogs.places->remember(printer.outputFileName());
    if (!render_report(printer, *shown, today, progress.callback()) && !progress.cancelled()) {
        const QString name =
            printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
        dialogs.show_error(parent, print_title,
                           QStringLiteral("The report could not be printed on %1.").arg(name));
    }
}

} // namespace corvantis
