// How a canvas's font measures the texts whose places the pure chart geometry decides.
#pragma once

#include "figures/text_box.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <string>

namespace corvantis {

inline text_measure measure_in(const QFont& font) {
    return [metrics = QFontMetricsF(font)](const std::string& text) {
        return text_extent{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    };
}

} // namespace corvantis
