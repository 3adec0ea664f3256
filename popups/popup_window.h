// The frame every pop-up starts from: a child window of its results window, sized and centred, closed by
// Escape or Ctrl+W, whose content scrolls rather than being squeezed when the window is smaller than it.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace corvantis {

struct popup_window {
    QWidget* window = nullptr;
    QWidget* content = nullptr;  // parent of the pop-up's widgets
    QGridLayout* grid = nullptr; // the content's grid, with no weights yet
};

// Opens at width x height, centred on the results window's screen, before any content exists.
popup_window make_popup_window(QWidget* results_window, const QString& title, const QString& name, int width,
                               int height);

// Shows the built pop-up, grown from its designed size to what its content needs and centred again.
void show_popup(QWidget* window);

// The header most pop-ups open with: text in title_font at the top of a grid whose row 0 and column 0 take
// all added height and width.
QLabel* add_weighted_header(const popup_window& popup, const QString& text, const QString& name,
                            int column_span = 1);

} // namespace corvantis
