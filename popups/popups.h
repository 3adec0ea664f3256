// The four windows a results window opens. Each call builds one more window, a child of results_window
// (closed with it), reading only the projection it is given. The new window is returned for tests.
#pragma once

#include "engine/projection.h"

#include <memory>
#include <string>

class QWidget;

namespace corvantis {

QWidget* show_summary(QWidget* results_window, std::shared_ptr<const projection> shown);
QWidget* show_calculations(QWidget* results_window, std::shared_ptr<const projection> shown);
QWidget* show_visual(QWidget* results_window, std::shared_ptr<const projection> shown);
QWidget* show_tax_guide(QWidget* results_window, std::shared_ptr<const projection> shown);

inline constexpr const char* calculation_guide_title = "How the Calculation Works";
// What the Help menu's entry says on the assumptions behind the equations, the drawing rates among them.
std::string calculation_assumptions();

// The Calculations window's equations followed by those assumptions, a window of its own beside parent.
QWidget* show_calculation_guide(QWidget* parent);

} // namespace corvantis
