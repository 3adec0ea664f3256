#include "popups/popups.h"

#include "app/grid.h"
#include "app/theme.h"
#include "app/widgets.h"
#include "app/window_helpers.h"
#include "popups/popup_window.h"
#include "popups/visual_canvas.h"
#include "popups/visual_tooltip.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace corvantis {

QWidget* show_visual(QWidget* results_window, std::shared_ptr<const projection> shown) {
    const auto [window, content, grid] = make_popup_window(results_window, "Visual", "visual_window", 700, 500);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);

    QLabel* header = make_label(content, "Visual", theme::title_font());
    header->setObjectName("visual_header");
    place(grid, header, {0, 0}, pad(2, 2, 2, 0));

    auto* canvas = new visual_canvas(std::move(shown), content);
    place(grid, canvas, {1, 0}, pad(10, 10));

    close_tooltips_with(window);
    add_watermark(window);
    window->show();
    return window;
}

} // namespace corvantis
