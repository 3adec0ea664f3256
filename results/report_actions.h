// Save Report as PDF and Print: the results window's two ways out to paper, both through the one renderer.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace corvantis {

// What the two actions ask of the user, injected so that tests run them without a modal dialog.
struct report_dialogs {
    // The file to write, starting from suggested; "" when the user cancels.
    std::function<QString(QWidget* parent, const QString& suggested)> ask_pdf_path;
    // Lets the user choose and set up a printer; false when the user cancels.
    std::function<bool(QWidget* parent, QPrinter& printer)> ask_printer;
    std::function<void(QWidget* parent, const QString& title, const QString& text)> show_error;
    // A report running longer than this shows a progress dialog that can cancel it.
    int progress_delay_ms = 500;
    // Where the file dialog starts and what the report is called: the last folder used and the plan's name.
    std::shared_ptr<file_places> places = std::make_shared<file_places>();
};

// The real thing: a file dialog, the print dialog and a critical message box, each modal.
report_dialogs modal_report_dialogs();

// Asks for a file name and writes the report there; a cancelled report leaves no file, a failure says why.
void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown);
void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown,
                        const report_dialogs& dialogs);

// Asks for a printer and prints the report on it.
void print_report(QWidget* parent, std::shared_ptr<const projection> shown);
void print_report(QWidget* parent, std::shared_ptr<const projection> shown, const report_dialogs& dialogs);

} // namespace corvantis
