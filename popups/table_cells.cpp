#include "popups/table_cells.h"

#include "app/grid.h"
#include "app/theme.h"
#include "app/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace corvantis {

QFrame* make_ruled_block_cell(QWidget* parent, const QString& text, const QFont& font,
                              const QString& text_name) {
    auto* cell = new QFrame(parent);
    cell->setObjectName("ruled_block");
    // The selector keeps the border off the label inside.
    cell->setStyleSheet(QString("QFrame#ruled_block { %1 }").arg(theme::ruled_cell_qss()));
    auto* label = make_label(cell, text, font);
    label->setObjectName(text_name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    make_grid(cell)->addWidget(label, 0, 0, Qt::AlignCenter);
    return cell;
}

} // namespace corvantis
