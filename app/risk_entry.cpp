/*
 * Adds a menu action that, when triggered, validates the form's plan and opens a market risk
 * window on the result if there is one.
 */
#include "app/risk_entry.h"

#include "app/calculate.h"
#include "risk/risk_window.h"
#include "ui/menus.h"

namespace corvantis {

QAction* add_market_risk_entry(QMenu* menu, QWidget* root, const main_form& form,
                               const app_services& services) {
    // [=] copies form and services into the action, so it does not depend on the caller's
    // references; root is held as a plain pointer.
    return add_menu_action(menu, QStringLiteral("&Market Risk…"), QKeySequence(QStringLiteral("Ctrl+M")),
                           "market_risk_action", [=] {
                               if (auto plan = validated_projection(root, form, services))
                                   open_market_risk(root, std::move(plan), {services.tell, services.files});
                           });
}

} // namespace corvantis
