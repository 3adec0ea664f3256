// The window every successful calculation opens: headline figures, the two detail boxes and the buttons
// of the four pop-ups, all from one projection that the window shares with what it opens.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <memory>

class QWidget;

namespace corvantis {

// Builds and shows one new results window, a child of root; returns it for tests. Its menus ask and tell
// through dialogs.
QWidget* open_results_window(QWidget* root, std::shared_ptr<const projection> shown,
                             const dialog_services& dialogs = {});

} // namespace corvantis
