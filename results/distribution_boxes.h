// The two boxes that step through the drawing years: the level maximum withdrawal and the desired one.
#pragma once

#include "engine/projection.h"

#include <memory>

class QWidget;

namespace corvantis {

// Fills row 0 of bottom_container's grid with max_box and desired_box and shows their first year.
// Each box's selector rewrites only its own ten values whenever the user picks an entry.
void build_distribution_boxes(QWidget* bottom_container, std::shared_ptr<const projection> shown);

} // namespace corvantis
