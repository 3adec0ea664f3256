/*
 * Opens a pop-up in two stages, with the caller's building in between. make_popup_window returns a
 * hidden window with a scrolled content widget and its grid, the caller fills the grid, and
 * show_popup then fits, places and shows the window. add_weighted_header is for callers that want
 * a title in row 0.
 */
#include "popups/popup_window.h"

#include "ui/grid.h"
#include "ui/scrolled_content.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "ui/window_order.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QWidget>

namespace corvantis {

popup_window make_popup_window(QWidget* results_window, const QString& title, const QString& name, int width,
                               int height) {
    QWidget* window = make_window(results_window, name, numbered_title(title, window_number(results_window)),
                                  theme::window_bg);
    center_on_screen(window, width, height);
    QWidget* content = add_scrolled_content(window);
    // Escape, and Ctrl+W as in the results window that opened it.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(keys, window);
        // The keys work wherever the focus is within this pop-up, and leave the results window
        // alone.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
    return {window, content, make_grid(content)};
}

void show_popup(QWidget* window) {
    // The size given when the window was made is the designed one; the content has been built since.
    open_at_content_size(window, {window->width(), window->height()}, placement::centred);
    // Follows the centring, which would undo it, and precedes show, so the window first appears in
    // its final place.
    cascade_from_others(window);
    window->show();
}

QLabel* add_weighted_header(const popup_window& popup, const QString& text, const QString& name,
                            int column_span) {
    // Spare height goes to rows with a stretch factor, so rows left at 0 get none while this one
    // has 1.
    popup.grid->setRowStretch(0, 1);
    popup.grid->setColumnStretch(0, 1);
    QLabel* header = make_label(popup.content, name, text, theme::title_font());
    place(popup.grid, header, {0, 0, 1, column_span}, pad(2, 2, 2, 0));
    return header;
}

} // namespace corvantis
