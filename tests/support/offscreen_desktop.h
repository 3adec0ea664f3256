// The offscreen platform with the screens of a real desktop rather than its one 800 x 600 screen, on
// which a window of 800 designed pixels could not open whole.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QTemporaryFile>

#include <initializer_list>

namespace corvantis::testing_support {

// The one screen a run asks for in CORVANTIS_SCREEN ("1024x600", in device pixels: QT_SCALE_FACTOR divides
// it), or else the desktop run's 1280 x 1024.
inline QRect asked_screen() {
    const QList<QByteArray> sides = qgetenv("CORVANTIS_SCREEN").split('x');
    bool wide = false;
    bool high = false;
    const int width = sides.value(0).toInt(&wide);
    const int height = sides.value(1).toInt(&high);
    return sides.size() == 2 && wide && high && width > 0 && height > 0 ? QRect(0, 0, width, height)
                                                                        : QRect(0, 0, 1280, 1024);
}

// Screens side by side as given, the first primary, for the QApplication created while this lives; only
// when no other platform was chosen. The platform reads the description once, when the application starts.
class offscreen_desktop {
  public:
    explicit offscreen_desktop(std::initializer_list<QRect> screens = {asked_screen()}) {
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
