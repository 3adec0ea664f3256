#include "popups/popups.h"

#include "popups/popup_window.h"
#include "popups/visual_canvas.h"
#include "popups/visual_tooltip.h"
#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace corvantis {

QWidget* show_visual(QWidget* results_window, std::shared_ptr<const projection> shown) {
    const popup_window popup = make_popup_window(results_window, "Visual", "visual_window", 700, 500);
    const auto [window, content, grid] = popup;
    add_weighted_header(popup, "Visual", "visual_header");

    auto* canvas = new visual_canvas(std::move(shown), content);
    place(grid, canvas, {1, 0}, pad(10, 10));

    close_tooltips_with(window);
    add_watermark(window);
    show_popup(window);
    return window;
}

} // namespace corvantis
