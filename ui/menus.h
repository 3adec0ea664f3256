// Menu bars in the theme, with entries that answer their shortcuts whenever their window is active.
#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace corvantis {

// A themed menu bar above the content of window, whose layout must already be set. From then on, a window's
// own shortcuts with Ctrl, Alt or Meta win over a text box's built-in keys.
QMenuBar* add_menu_bar(QWidget* window);

QMenu* add_menu(QMenuBar* bar, const QString& title, const char* name);

// One entry; its shortcut works from anywhere in the menu bar's window, whether or not the menu is open.
// `act`, when given, runs when the entry is triggered.
QAction* add_menu_action(QMenu* menu, const QString& text, const QKeySequence& shortcut, const char* name,
                         std::function<void()> act);

// A button that does what an entry does: a click triggers the entry, and the button is enabled as the entry
// is, and while disabled says why as the entry does.
void follow_action(QPushButton* button, QAction* action);

} // namespace corvantis
