// The frame every pop-up starts from: a child window of its results window, sized and centred, whose
// content is cut off at the edges rather than squeezed when the window is too small for it.
#pragma once

#include <QString>

class QGridLayout;
class QWidget;

namespace corvantis {

struct popup_window {
    QWidget* window = nullptr;
    QWidget* content = nullptr; // parent of the pop-up's widgets
    QGridLayout* grid = nullptr; // the content's grid, with no weights yet
};

popup_window make_popup_window(QWidget* results_window, const QString& title, const QString& name, int width,
                               int height);

} // namespace corvantis
