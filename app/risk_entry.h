// Plan → Market Risk… (Ctrl+M): the form's plan, validated as Calculate validates it, in a Market Risk
// window; a refusal shows the Input Error box and nothing opens.
#pragma once

#include "app/main_window.h"
#include "app/services.h"

class QAction;
class QMenu;
class QWidget;

namespace corvantis {

QAction* add_market_risk_entry(QMenu* menu, QWidget* root, const main_form& form,
                               const app_services& services);

} // namespace corvantis
