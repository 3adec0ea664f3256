// Every file dialog and every question goes through a seam, so that tests can answer them without a modal
// loop; the real ones are the toolkit's dialogs.
#pragma once

#include "ui/message_sink.h"

#include <QString>

#include <functional>
#include <memory>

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

enum class save_answer { save, discard, cancel };

// Whether to save unsaved changes before they would be lost: `text` is the question ("Save changes to
// myplan?").
using save_question = std::function<save_answer(QWidget* parent, const QString& text)>;

inline constexpr const char* save_changes_title = "Save Changes";

// Where the user last was, shared by the file dialogs of every window: the folder of the last file of ours
// opened or saved, and the name of the plan the main window holds.
// "myplan what", or "what" alone while the plan has no name: a default file name that says what it holds.
QString named_for_plan(const QString& plan_name, const QString& what);

struct file_places {
    QString folder;    // "" until the first file is chosen
    QString plan_name; // "myplan" for myplan.corvantis; "" while the plan has no file

    // name in the last folder used, or in fallback_folder before any.
    QString suggest(const QString& name, const QString& fallback_folder) const;
    void remember(const QString& chosen_path);
};

// Default names, from the plan's name when it has one: "myplan.corvantis", "myplan.csv" (written as
// myplan-max.csv and myplan-desired.csv), "myplan report 2026-12-15" (the report, before ".pdf").
QString plan_file_name(const QString& plan_name);
QString schedules_file_name(const QString& plan_name);
QString report_name(const QString& plan_name, const QString& iso_date);

struct file_dialogs {
    file_chooser open;      // an existing file
    file_chooser save;      // a new or existing file
    question confirm;       // yes or no, "no" the default answer
    save_question ask_save; // Save, Discard or Cancel, Save the default
    std::shared_ptr<file_places> places = std::make_shared<file_places>();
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
