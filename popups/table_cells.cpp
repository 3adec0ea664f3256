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
    // A solid relief is drawn in black whatever the background, as in classic Tk.
    QFrame* cell = make_frame(parent, theme::window_bg, 1, frame_border::solid);
    cell->setObjectName("ruled_block");
    auto* label = make_label(cell, text, font);
    label->setObjectName(text_name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QGridLayout* grid = make_grid(cell);
    grid->setContentsMargins(3, 3, 3, 3); // the border and two pixels of padding
    grid->addWidget(label, 0, 0, Qt::AlignCenter);
    return cell;
}

} // namespace corvantis
