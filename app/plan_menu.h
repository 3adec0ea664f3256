// The main window's Plan menu: what to do with the form's plan beyond calculating it.
#pragma once

#include "app/main_window.h"
#include "app/services.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace corvantis {

// Compare Plans… (Ctrl+K) opens the form's plan, validated as Calculate validates it, as plan A of a Compare
// Plans window; a refusal shows the Input Error box and nothing opens.
// Open Comparison… asks for a comparison file and opens it in a Compare Plans window.
// Sensitivity Grid… (Ctrl+G): see grid_entry.h. Market Risk… (Ctrl+M): see risk_entry.h.
QMenu* add_plan_menu(QMenuBar* bar, QWidget* root, const main_form& form, const app_services& services);

// A Compare Plans window of the comparison file at path, or the box that says why it cannot be read.
void open_comparison_file(QWidget* root, const app_services& services, const QString& path);

} // namespace corvantis
