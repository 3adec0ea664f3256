// The Sensitivity window: one figure of every plan around a centre plan, two of its fields stepped through
// ranges, as a coloured grid that fills in as it is computed; a cell opens its plan in a results window.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <functional>
#include <memory>

class QWidget;

namespace corvantis {

inline constexpr const char* grid_window_title = "Sensitivity Grid";

struct grid_services {
    dialog_services dialogs;
    // Opens the results window of a plan, a child of root, as Calculate does.
    std::function<void(QWidget* root, std::shared_ptr<const projection> shown)> open_results;
};

// Builds and shows a Sensitivity window around the plan `centre` (validated inputs), a child of parent;
// returns it for tests. It starts with the default grid: Assumed Growth (%) rows, End Age columns, Max Annual
// Dist.
QWidget* open_sensitivity_grid(QWidget* parent, const projection_inputs& centre,
                               const grid_services& services);

} // namespace corvantis
