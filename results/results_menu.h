// A results window's File menu: Export Schedules as CSV… (Ctrl+E), Save Report as PDF… (Ctrl+Shift+S),
// Print… (Ctrl+P) and Close (Ctrl+W), each on the projection the window shows.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <memory>

class QAction;
class QMenuBar;
class QWidget;

namespace corvantis {

inline constexpr const char* export_csv_title = "Export Schedules as CSV";

// Adds the menu bar above the window's content.
QMenuBar* add_results_menu(QWidget* window, std::shared_ptr<const projection> shown,
                           const dialog_services& dialogs);

// Asks for a name, asks again before replacing earlier files, then writes NAME-max.csv and NAME-desired.csv
// on a thread of its own, so that a slow disk never freezes a window, then tells the saved names in the
// window's status bar, or says in a box why it could not.
// `action` is disabled meanwhile.
void export_schedules_as_csv(QWidget* window, std::shared_ptr<const projection> shown,
                             const dialog_services& dialogs, QAction* action);

} // namespace corvantis
