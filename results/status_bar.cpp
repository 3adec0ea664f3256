#include "results/status_bar.h"

#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"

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
    // The bar's accessible name is its message, and it announces each change itself: a screen reader hears
    // the message as it appears, and a second announcement here would be spoken twice.
    bar->showMessage(text, status_message_ms);
}

} // namespace corvantis
