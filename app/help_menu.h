// The main window's Help menu: How the Calculation Works, and About Corvantis.
#pragma once

#include "app/services.h"

class QMenuBar;
class QWidget;

namespace corvantis {

void add_help_menu(QMenuBar* bar, QWidget* root, const app_services& services);

} // namespace corvantis
