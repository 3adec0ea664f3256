/*
 * Adds the menu action that validates the form and, on success, opens the sensitivity window
 * around the result.
 */
#include "app/grid_entry.h"

#include "app/calculate.h"
#include "ui/menus.h"
#include "whatif/grid_window.h"

namespace corvantis {

QAction* add_sensitivity_grid_entry(QMenu* menu, QWidget* root, const main_form& form,
                                    const app_services& services) {
    return add_menu_action(menu, QStringLiteral("Sensitivity &Grid…"), QKeySequence(QStringLiteral("Ctrl+G")),
                           "sensitivity_grid_action", [=] {
                               // The lambda holds copies of form and services, so it does not
                               // depend on this call's references. Null means the refusal has
                               // already been shown.
                               if (auto centre = validated_projection(root, form, services))
                                   open_sensitivity_grid(
                                       root, *centre,
                                       {{services.tell, services.files}, services.open_results});
                           });
}

} // namespace corvantis
