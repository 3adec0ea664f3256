#include "popups/popup_window.h"

#include "app/grid.h"
#include "app/theme.h"
#include "app/window_helpers.h"

#include <QWidget>

namespace corvantis {

popup_window make_popup_window(QWidget* results_window, const QString& title, const QString& name, int width,
                               int height) {
    QWidget* window = make_window(results_window, title, theme::window_bg);
    window->setObjectName(name);
    center_on_screen(window, width, height);
    QWidget* content = add_clipped_content(window);
    return {window, content, make_grid(content)};
}

} // namespace corvantis
