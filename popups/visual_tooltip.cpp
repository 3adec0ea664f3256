#include "popups/visual_tooltip.h"

#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace corvantis {

namespace {

class tooltip_closer : public QObject {
  public:
    explicit tooltip_closer(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Close) {
            for (QWidget* tooltip :
                 window_->findChildren<QWidget*>("graph_tooltip", Qt::FindDirectChildrenOnly))
                delete tooltip;
        }
        return false;
    }

  private:
    QWidget* window_;
};

} // namespace

QWidget* open_graph_tooltip(QWidget* visual_window, screen_offset pointer,
                            const std::array<std::string, 4>& lines, int close_after_ms) {
    // A tool-tip window has no frame and takes no focus, like an override-redirect window.
    auto* tooltip = new QWidget(visual_window, Qt::ToolTip);
    tooltip->setObjectName("graph_tooltip");
    tooltip->setAttribute(Qt::WA_DeleteOnClose);
    tooltip->setAttribute(Qt::WA_ShowWithoutActivating);
    fill_background(tooltip, theme::entry_bg);

    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    auto* label = make_label(tooltip, "graph_tooltip_text", text.join('\n'), theme::table_font(),
                             theme::white, theme::entry_bg);
    // A solid border is drawn in the rule colour whatever the background, as the ruled table cells are.
    label->setStyleSheet(QString("color: %1; background-color: %2; border: 1px solid %3;")
                             .arg(theme::white, theme::entry_bg, theme::rule));
    label->setAlignment(Qt::AlignCenter);
    place(make_grid(tooltip), label, {0, 0});

    tooltip->adjustSize();
    const screen_offset at = tooltip_position(pointer);
    tooltip->move(at.x, at.y);
    // Near the screen's edge the tooltip is moved in rather than cut off.
    keep_on_screen(tooltip);
    tooltip->show();
    // A child of the tooltip, so that once the tooltip is gone the pending close is dropped.
    auto* timer = new QTimer(tooltip);
    timer->setObjectName(tooltip_close_timer_name);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, tooltip, &QWidget::close);
    timer->start(close_after_ms);
    return tooltip;
}

void close_tooltips_with(QWidget* visual_window) {
    new tooltip_closer(visual_window);
}

} // namespace corvantis
