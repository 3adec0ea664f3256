// Writing files off the event thread, so that a slow disk never freezes a window.
#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace corvantis {

// Runs `write` on a thread of its own while the pointer shows the work and `action` is disabled, then hands
// what it returned ("" on success, else the reason) to `finished` on the event thread, unless window has
// closed meanwhile. Quitting waits for the thread, so that no temporary file is left behind.
void save_in_background(QWidget* window, QAction* action, std::function<QString()> write,
                        std::function<void(const QString& error)> finished);

} // namespace corvantis
