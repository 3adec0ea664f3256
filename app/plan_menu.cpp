#include "app/plan_menu.h"

#include "app/calculate.h"
#include "app/grid_entry.h"
#include "app/plan_actions.h"
#include "app/risk_entry.h"
#include "ui/menus.h"
#include "whatif/compare_window.h"

#include <QMenu>

namespace corvantis {

namespace {

void compare_form_plan(QWidget* root, const main_form& form, const app_services& services) {
    if (!validated_projection(root, form, services))
        return;
    open_compare_window(root, QStringLiteral("Plan A"), plan_of(form), {services.tell, services.files});
}

} // namespace

QMenu* add_plan_menu(QMenuBar* bar, QWidget* root, const main_form& form, const app_services& services) {
    QMenu* menu = add_menu(bar, QStringLiteral("&Plan"), "plan_menu");
    add_menu_action(menu, QStringLiteral("&Compare Plans…"), QKeySequence(QStringLiteral("Ctrl+K")),
                    "compare_plans_action", [=] { compare_form_plan(root, form, services); });
    add_sensitivity_grid_entry(menu, root, form, services);
    add_market_risk_entry(menu, root, form, services);
    return menu;
}

} // namespace corvantis
