// A figure's colour as Qt paints it.
#pragma once

#include "figures/heat_palette.h"

#include <QColor>

namespace corvantis {

inline QColor qcolour(rgb c) {
    return QColor(c.red, c.green, c.blue);
}

} // namespace corvantis
