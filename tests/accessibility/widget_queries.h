// What a screen reader and a keyboard user get from a window, asked the way they ask it.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace corvantis::testing_support {

// The name assistive technology reads, which falls back to a buddy label or the text when none is set.
inline QString spoken_name(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The widget whose accessible interface labels this one, the first a screen reader reads, or nullptr.
inline QLabel* caption_of(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return nullptr;
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? nullptr : qobject_cast<QLabel*>(labels.front().first->object());
}

// Stands in for the window manager giving a window the keyboard, as a click or Alt+Tab would: the
// window is activated afresh, so it hands the keyboard to its focus widget or to the first in the chain.
inline bool give_keyboard_to(QWidget* window) {
    // Activations still queued from windows that opened or closed earlier would undo this one.
    QApplication::processEvents();
    if (QApplication::activeWindow() == window)
        QApplication::setActiveWindow(nullptr);
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window) && QApplication::focusWidget() != nullptr;
}

// Presses Tab in window until target has the focus; false when a full round never reaches it.
inline bool tab_to(QWidget* window, QWidget* target, int max_presses = 40) {
    for (int i = 0; i <= max_presses; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(receiver, Qt::Key_Tab);
    }
    return false;
}

} // namespace corvantis::testing_support
