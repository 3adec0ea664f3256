// Save Report as PDF and Print: the results window's two ways out to paper, both through the one renderer.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace corvantis {

// Lets the user choose and set up a printer; false when the user cancels.
using printer_chooser = std::function<bool(QWidget* parent, QPrinter& printer)>;

// The toolkit's print dialog, modal over its parent.
printer_chooser native_printer_chooser();

// What the two actions ask of the user, injected so that tests run them without a modal dialog.
struct report_dialogs {
    dialog_services dialogs; // the file name to save as, and what went wrong
    printer_chooser choose_printer = native_printer_chooser();
    // A report running longer than this shows a progress dialog that can cancel it.
    int progress_delay_ms = 500;
};

// Asks for a file name and writes the report there; a cancelled report leaves no file, a failure says why.
void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown,
                        const report_dialogs& dialogs = {});

// Asks for a printer and prints the report on it.
void print_report(QWidget* parent, std::shared_ptr<const projection> shown,
                  const report_dialogs& dialogs = {});

} // namespace corvantis
