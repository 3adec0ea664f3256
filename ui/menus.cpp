#include "ui/menus.h"

#include "ui/theme.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace corvantis {

namespace {

// A text box claims Ctrl+E, Ctrl+W and their like for itself; a window's own entry for the same keys wins.
// Keys without Ctrl, Alt or Meta stay with the box: they type and edit (Delete, Home, Shift+arrows).
class window_shortcuts_first : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !is_text_box(watched))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        constexpr Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (!(key->modifiers() & commands))
            return false;
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* action : static_cast<QWidget*>(watched)->window()->actions())
            if (action->isEnabled() && action->shortcut() == pressed)
                return true; // left unaccepted, so the shortcut runs
        return false;
    }

  private:
    static bool is_text_box(const QObject* watched) {
        return qobject_cast<const QLineEdit*>(watched) || qobject_cast<const QAbstractSpinBox*>(watched) ||
               qobject_cast<const QTextEdit*>(watched) || qobject_cast<const QPlainTextEdit*>(watched);
    }
};

void give_window_shortcuts_the_lead() {
    static const bool installed = [] {
        qApp->installEventFilter(new window_shortcuts_first(qApp));
        return true;
    }();
    (void)installed;
}

} // namespace

QMenuBar* add_menu_bar(QWidget* window) {
    give_window_shortcuts_the_lead();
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

void follow_action(QPushButton* button, QAction* action) {
    const auto follow = [button, action] {
        button->setEnabled(action->isEnabled());
        // An entry without a tooltip of its own gives its text, which the button already shows.
        button->setToolTip(action->isEnabled() ? QString() : action->toolTip());
    };
    follow();
    QObject::connect(action, &QAction::changed, button, follow);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}

} // namespace corvantis
