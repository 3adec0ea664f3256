// Recording stand-ins for the message boxes, the file dialogs and the results window, and a way to act while
// a nested event loop runs.
#pragma once

#include "app/services.h"
#include "dialog_recorder.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace corvantis::testing_support {

struct recorder : dialog_recorder {
    std::vector<std::shared_ptr<const projection>> opened;

    app_services services() {
        return {
            sink(),
            [this](QWidget*, std::shared_ptr<const projection> shown) { opened.push_back(std::move(shown)); },
            files(),
        };
    }
};

// Polls the event loop (nested ones included) until found() returns a widget, then hands it to act().
inline void when_found(std::function<QWidget*()> found, std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, found = std::move(found), act = std::move(act)] {
        if (QWidget* widget = found()) {
            poll->stop();
            poll->deleteLater();
            act(widget);
        }
    });
    poll->start();
}

// The visible disclaimer, once it is up.
inline QWidget* visible_disclaimer() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "disclaimer" && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace corvantis::testing_support
