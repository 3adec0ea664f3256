#include "results/status_bar.h"

#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QGridLayout>
#include <QStatusBar>

namespace corvantis {

QStatusBar* add_status_bar(QWidget* window, QGridLayout* grid, int row) {
    auto* bar = new QStatusBar(window);
    bar->setObjectName("status_bar");
    bar->setFont(theme::table_font());
    set_colours(bar, theme::white, theme::window_bg);
    place(grid, bar, {row, 0}, {}, stretch::horizontal);
    return bar;
}

void show_status(QWidget* window, const QString& text) {
    auto* bar = window->findChild<QStatusBar*>("status_bar");
    if (bar == nullptr)
        return;
    bar->showMessage(text, status_message_ms);
    // A painted message is read only on request; this makes a screen reader hear it as it appears.
    QAccessibleEvent changed(bar, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

} // namespace corvantis
