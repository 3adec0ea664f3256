#include "ui/message_sink.h"

#include "ui/window_helpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace corvantis {

namespace {

// The least height of the scrolled text: a few lines, whatever the screen.
constexpr int least_text_height = 60;

// Qt sizes a message box afresh from its text label on every layout request; once the text is scrolled, the
// box keeps the size given here and only lays out its widgets.
class size_keeper : public QObject {
  public:
    explicit size_keeper(QWidget* box) : QObject(box), box_(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_ || event->type() != QEvent::LayoutRequest)
            return false;
        box_->layout()->activate();
        return true;
    }

  private:
    QWidget* box_;
};

void scroll_text_to_fit(QMessageBox* box) {
    const int overflow = box->frameGeometry().height() - box->screen()->availableGeometry().height();
    // Qt names the label of a message box's text so; a box built otherwise is only moved.
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (overflow > 0 && label && grid && grid->indexOf(label) >= 0) {
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        const QSize shown = label->size();
        auto* scroller = new QScrollArea(box);
        scroller->setObjectName("message_scroller");
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
        new size_keeper(box);
        grid->removeWidget(label);
        scroller->setWidget(label);
        const int height = std::max(shown.height() - overflow, least_text_height);
        scroller->setFixedSize(shown.width() + bar, height);
        grid->addWidget(scroller, row, column, rows, columns);
        box->setFixedSize(box->width() + bar, box->height() - (shown.height() - height));
    }
    fit_on_screen(box);
}

// Qt sizes a message box as it shows it; the fitting follows, once that is done.
class message_fit : public QObject {
  public:
    explicit message_fit(QMessageBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this, [this] { scroll_text_to_fit(box_); }, Qt::QueuedConnection);
        return false;
    }

  private:
    QMessageBox* box_;
};

} // namespace

void fit_message_box_to_screen(QMessageBox* box) {
    new message_fit(box);
}

message_sink modal_message_boxes() {
    return [](QWidget* parent, message_kind kind, const QString& title, const QString& text) {
        QMessageBox box(kind == message_kind::error ? QMessageBox::Critical : QMessageBox::Information, title,
                        text, QMessageBox::Ok, parent);
        fit_message_box_to_screen(&box);
        box.exec();
    };
}

} // namespace corvantis
