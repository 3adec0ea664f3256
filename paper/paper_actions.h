// Saving a report as a PDF file and printing it, for any report the one renderer draws: the file dialog, the
// progress dialog that can cancel a long report, and the messages of a failure.
#pragma once

#include "report/report.h"
#include "ui/file_dialogs.h"

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace corvantis {

// A report running longer than this shows a progress dialog that can cancel it.
inline constexpr int report_progress_delay_ms = 500;

struct paper_document {
    QString save_title; // the save dialog's and its messages' title: "Save Report as PDF"
    QString name;       // the file's suggested name without ".pdf", and the printed document's name
    std::function<bool(QPagedPaintDevice& device, const report_progress& progress)> render;
    // Writes the PDF file: "" on success, else the reason.
    std::function<QString(const QString& path, const report_progress& progress)> write_pdf;
};

// Asks for a file name and writes the report there; a cancelled report leaves no file, a failure says why.
void save_as_pdf(QWidget* parent, const paper_document& document, const dialog_services& dialogs,
                 int progress_delay_ms = report_progress_delay_ms);

// Asks for a printer and prints the report on it.
void print_paper(QWidget* parent, const paper_document& document, const dialog_services& dialogs,
                 int progress_delay_ms = report_progress_delay_ms);

} // namespace corvantis
