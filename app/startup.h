// The start-up order: hidden root, the disclaimer gate, then the form and the event loop.
#pragma once

#include "app/services.h"

#include <QString>

class QWidget;

namespace corvantis {

// Creates root hidden and runs the gate; on agreement returns root, visible and filled (the caller owns it,
// and it frees itself when closed), with the plan at plan_path opened into its form when one is named.
// Returns nullptr when the run should end: root is then already gone.
QWidget* start_main_window(const app_services& services, const QString& plan_path = {});

// The whole run: start_main_window, then the event loop until root is closed. The program's exit status.
int run_application(const app_services& services, const QString& plan_path = {});

} // namespace corvantis
