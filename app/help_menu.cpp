/*
 * Fills the Help menu with two actions, one opening the calculation guide and one showing the
 * about text in a message box.
 */
#include "app/help_menu.h"

#include "figures/disclaimer_text.h"
#include "popups/popups.h"
#include "ui/menus.h"

#include <QMenu>
#include <QMenuBar>

namespace corvantis {

void add_help_menu(QMenuBar* bar, QWidget* root, const app_services& services) {
    QMenu* help = add_menu(bar, QStringLiteral("&Help"), "help_menu");
    add_menu_action(help, QStringLiteral("How the Calculation &Works"), QKeySequence(),
                    "calculation_guide_action", [root] { show_calculation_guide(root); });
    // The capture copies services, since the action is triggered after this call has returned.
    add_menu_action(help, QStringLiteral("&About Corvantis"), QKeySequence(), "about_action", [=] {
        services.tell(root, message_kind::information, QStringLiteral("About Corvantis"),
                      QString::fromStdString(about_text()));
    });
}

} // namespace corvantis
