// The offscreen platform warns on every window about size hints it cannot pass on; printing that would be
// timed.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace corvantis::bench {

inline void quiet_offscreen_notes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || message.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace corvantis::bench
