// The four windows a results window opens. Each call builds one more window, a child of results_window
// (closed with it), reading only the projection it is given. The new window is returned for tests.
#pragma once

#include "engine/projection.h"

#include <memory>

class QWidget;

namespace corvantis {

QWidget* show_summary(QWidget* results_window, std::shared_ptr<const projection> shown);
QWidget* show_calculations(QWidget* results_window, std::shared_ptr<const projection> shown);
QWidget* show_visual(QWidget* results_window, std::shared_ptr<const projection> shown);
QWidget* show_tax_guide(QWidget* results_window, std::shared_ptr<const projection> shown);

} // namespace corvantis
