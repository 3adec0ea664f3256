#include "app/plan_menu.h"

#include "app/grid_entry.h"
#include "ui/menus.h"

#include <QMenu>

namespace corvantis {

QMenu* add_plan_menu(QMenuBar* bar, QWidget* root, const main_form& form, const app_services& services) {
    QMenu* menu = add_menu(bar, QStringLiteral("&Plan"), "plan_menu");
    add_sensitivity_grid_entry(menu, root, form, services);
    return menu;
}

} // namespace corvantis
