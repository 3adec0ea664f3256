// The offscreen platform with the screens of a real desktop rather than its one 800 x 600 screen, on
// which a window of 800 designed pixels could not open whole.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QTemporaryFile>

#include <initializer_list>

namespace corvantis::testing_support {

// Screens side by side as given, the first primary, for the QApplication created while this lives; only
// when no other platform was chosen. The platform reads the description once, when the application starts.
class offscreen_desktop {
  public:
    explicit offscreen_desktop(std::initializer_list<QRect> screens = {QRect(0, 0, 1280, 1024)}) {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (!platform.isEmpty() && !platform.startsWith("offscreen"))
            return;
        QString list;
        for (const QRect& r : screens)
            list += QString("%1{\"name\": \"screen%2\", \"x\": %3, \"y\": %4, \"width\": %5, \"height\": %6, "
                            "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}")
                        .arg(list.isEmpty() ? "" : ", ")
                        .arg(list.size())
                        .arg(r.x())
                        .arg(r.y())
                        .arg(r.width())
                        .arg(r.height());
        if (!description_.open())
            return;
        description_.write(QString("{\"screens\": [%1]}").arg(list).toUtf8());
        description_.flush();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + description_.fileName()).toUtf8());
    }

  private:
    QTemporaryFile description_;
};

} // namespace corvantis::testing_support
