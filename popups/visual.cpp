#include "popups/popups.h"

#include "app/grid.h"
#include "app/theme.h"
#include "app/widgets.h"
#include "app/window_helpers.h"
#include "popups/visual_canvas.h"
#include "popups/visual_tooltip.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace corvantis {

QWidget* show_visual(QWidget* results_window, std::shared_ptr<const projection> shown) {
    QWidget* window = make_window(results_window, "Visual", theme::window_bg);
    window->setObjectName("visual_window");
    center_on_screen(window, 700, 500);
    auto* grid = make_grid(window);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    QLabel* header = make_label(window, "Visual", theme::title_font());
    header->setObjectName("visual_header");
    place(grid, header, {0, 0}, pad(2, 2, 2, 0));

    auto* canvas = new visual_canvas(std::move(shown), window);
    place(grid, canvas, {1, 0}, pad(10, 10));

    close_tooltips_with(window);
    add_watermark(window);
    window->show();
    return window;
}

} // namespace corvantis
