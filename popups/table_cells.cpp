#include "popups/table_cells.h"

#include "app/grid.h"
#include "app/widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace corvantis {

namespace {

// An objectName selector keeps a frame's border and background off the widgets inside it.
void style_frame(QFrame* frame, const QString& name, const QString& declarations) {
    frame->setObjectName(name);
    frame->setStyleSheet(QString("QFrame#%1 { %2 }").arg(name, declarations));
}

} // namespace

QFrame* make_ruled_block_cell(QWidget* parent, const QString& text, const QFont& font, const QString& text_name) {
    auto* cell = new QFrame(parent);
    style_frame(cell, "ruled_block", theme::ruled_cell_qss());
    auto* label = make_label(cell, text, font);
    label->setObjectName(text_name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    make_grid(cell)->addWidget(label, 0, 0, Qt::AlignCenter);
    return cell;
}

QFrame* make_named_frame(QWidget* parent, const QString& name, int border_px, const char* border_style) {
    auto* frame = new QFrame(parent);
    style_frame(frame, name, theme::frame_qss(theme::window_bg, border_px, border_style));
    return frame;
}

} // namespace corvantis
