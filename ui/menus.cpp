#include "ui/menus.h"

#include "ui/theme.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace corvantis {

QMenuBar* add_menu_bar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName("menu_bar");
    bar->setFont(theme::table_font());
    // The menus are children of the bar, so this one sheet styles them too, and nothing else.
    bar->setStyleSheet(theme::menu_qss());
    window->layout()->setMenuBar(bar);
    return bar;
}

QMenu* add_menu(QMenuBar* bar, const QString& title, const char* name) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    menu->setFont(theme::table_font());
    return menu;
}

QAction* add_menu_action(QMenu* menu, const QString& text, const QKeySequence& shortcut, const char* name,
                         std::function<void()> act) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // A window-wide shortcut needs the action on a widget of the window itself; the menu is a window of its
    // own.
    menu->parentWidget()->window()->addAction(action);
    if (act)
        QObject::connect(action, &QAction::triggered, menu, [act = std::move(act)] { act(); });
    return action;
}

} // namespace corvantis
