/*
 * Lays the bars out once, in the constructor, and draws that stored layout at each paint event.
 * Painting uses the widget's own font, as the measuring did, so a later change of font or width
 * would need a new layout.
 */
#include "popups/bar_chart_canvas.h"

#include "drawing/canvas_text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace corvantis {

bar_chart_canvas::bar_chart_canvas(const projection& shown, int width, QWidget* parent) : QWidget(parent) {
    style_canvas(this, "bar_chart", width, bar_chart_height);
    chart_ =
        bar_chart_layout(shown.final_value, shown.net_value, shown.tax_on_gains, width, measure_in(font()));
}

void bar_chart_canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    // Text boxes wider than any text, so the alignment flags alone place the anchor point.
    const double box_width = 2.0 * width();
    const double box_height = metrics.height();
    for (const chart_bar& bar : chart_.bars) {
        // Switched off again for each bar, because the text of the bar before it left a white pen
        // that would outline this one.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(theme::bar_fill));
        // Edges given in reverse are swapped: top 80 and bottom 60 become a rectangle from 60 to
        // 80, not one of height -20.
        painter.drawRect(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)).normalized());

        painter.setPen(QColor(theme::white));
        // The box is centred on the label's point, while the value's box below starts at its point
        // and lets the text run to the right.
        painter.drawText(
            QRectF(bar.label_x - box_width / 2.0, bar.label_y - box_height / 2.0, box_width, box_height),
            Qt::AlignCenter, QString::fromStdString(bar.label));
        painter.drawText(QRectF(bar.value_x, bar.value_y - box_height / 2.0, box_width, box_height),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(bar.value_text));
    }
}

} // namespace corvantis
