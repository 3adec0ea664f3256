// A results window's File menu: Export Schedules as CSV… (Ctrl+E), Save Report as PDF… (Ctrl+Shift+S),
// Print… (Ctrl+P), Compare with Variants… (Ctrl+K), Sensitivity Grid… (Ctrl+G), Market Risk… (Ctrl+M) and
// Close (Ctrl+W), each on the projection the window shows.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <memory>

class QMenuBar;
class QWidget;

namespace corvantis {

// Adds the menu bar above the window's content.
QMenuBar* add_results_menu(QWidget* window, std::shared_ptr<const projection> shown,
                           const dialog_services& dialogs);

} // namespace corvantis
