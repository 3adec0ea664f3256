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
// Sensitivity Grid… (Ctrl+G): see grid_entry.h. Market Risk… (Ctrl+M): see risk_entry.h.
QMenu* add_plan_menu(QMenuBar* bar, QWidget* root, const main_form& form, const app_services& services);

} // namespace corvantis
