// What every part of the report draws with: the projection, the date line and the styles.
#pragma once

#include "engine/projection.h"
#include "report/text_style.h"

#include <QString>

namespace corvantis {

// Outlives the pages that capture it.
struct report_context {
    const projection& p;
    QString date_text;
    report_styles styles;
};

} // namespace corvantis
