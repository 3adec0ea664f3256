// Long runs of windows drown their report in the platform's warnings: the offscreen platform warns about
// each window it cannot raise or size-hint, and the font database about each script typed that a fallback
// font lacks shaping tables for. Everything else still reaches the previous handler.
#pragma once

#include <QString>
#include <QtGlobal>

#include <iostream>

namespace corvantis::testing_support {

class quiet_warnings {
  public:
    quiet_warnings() { previous_ = qInstallMessageHandler(&filter); }
    ~quiet_warnings() { qInstallMessageHandler(previous_); }
    quiet_warnings(const quiet_warnings&) = delete;
    quiet_warnings& operator=(const quiet_warnings&) = delete;

  private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && (message.startsWith("This plugin does not support") ||
                                     message.contains("OpenType support missing")))
            return;
        if (previous_)
            previous_(type, context, message);
        else
            std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
    }
    static inline QtMessageHandler previous_ = nullptr;
};

} // namespace corvantis::testing_support
