#include "popups/table_cells.h"

#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace corvantis {

QFrame* make_ruled_block_cell(QWidget* parent, const QString& text, const QFont& font,
                              const QString& text_name) {
    // The rule is drawn in the rule colour whatever the background, so every table reads alike.
    QFrame* cell = make_frame(parent, "ruled_block", theme::window_bg, 1, frame_border::solid);
    auto* label = make_label(cell, text_name, text, font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QGridLayout* grid = make_grid(cell);
    grid->setContentsMargins(3, 3, 3, 3); // the border and two pixels of padding
    grid->addWidget(label, 0, 0, Qt::AlignCenter);
    return cell;
}

} // namespace corvantis
