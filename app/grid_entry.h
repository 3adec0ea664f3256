// Plan → Sensitivity Grid… (Ctrl+G): the form's plan, validated as Calculate validates it, as the centre of a
// Sensitivity window; a refusal shows the Input Error box and nothing opens.
#pragma once

#include "app/main_window.h"
#include "app/services.h"

class QAction;
class QMenu;
class QWidget;

namespace corvantis {

QAction* add_sensitivity_grid_entry(QMenu* menu, QWidget* root, const main_form& form,
                                    const app_services& services);

} // namespace corvantis
