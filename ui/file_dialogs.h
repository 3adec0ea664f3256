// Every file dialog and every question goes through a seam, so that tests can answer them without a modal
// loop; the real ones are the toolkit's dialogs.
#pragma once

#include "ui/message_sink.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace corvantis {

struct file_request {
    QString title;               // "Open Plan"
    QString filter;              // "Corvantis plans (*.corvantis)"
    QString suggested;           // the path or name the dialog starts with
    QString default_suffix;      // added to a typed name without one: "corvantis"
    bool confirm_replace = true; // whether a save dialog asks before the chosen file is replaced
};

// The chosen path, or "" when the user cancelled.
using file_chooser = std::function<QString(QWidget* parent, const file_request& request)>;

// Whether the user agreed to what `text` asks.
using question = std::function<bool(QWidget* parent, const QString& title, const QString& text)>;

struct file_dialogs {
    file_chooser open; // an existing file
    file_chooser save; // a new or existing file
    question confirm;  // yes or no, "no" the default answer
};

// The toolkit's dialogs, modal over their parent.
file_dialogs native_file_dialogs();

// Lets the user choose and set up a printer; false when the user cancels.
using printer_setup = std::function<bool(QWidget* parent, QPrinter& printer)>;

// The toolkit's print dialog, modal over its parent.
printer_setup native_print_dialog();

// What a window asks the user through.
struct dialog_services {
    message_sink tell = modal_message_boxes();
    file_dialogs files = native_file_dialogs();
    printer_setup print = native_print_dialog();
};

} // namespace corvantis
