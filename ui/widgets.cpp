#include "ui/widgets.h"

#include "ui/accessibility.h"
#include "ui/focus_ring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>

namespace corvantis {

namespace {

// Enter and the keypad's Enter press a focused button as Space does, in every window: the buttons are not in
// dialogs, where Qt would do this for a default button.
class press_on_enter_button : public focus_ringed<QPushButton> {
  public:
    using focus_ringed<QPushButton>::focus_ringed;

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        focus_ringed<QPushButton>::keyPressEvent(event);
    }
};

// The style draws the unticked indicator's edge barely darker than the background; this edge is drawn over
// it in theme::check_box_edge, which stands out from window_bg by well over 3:1.
class edged_check_box : public focus_ringed<QCheckBox> {
  public:
    using focus_ringed<QCheckBox>::focus_ringed;

    QRect indicator_rect() const {
        QStyleOptionButton option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        focus_ringed<QCheckBox>::paintEvent(event);
        QPainter painter(this);
        painter.setPen(QColor(theme::check_box_edge));
        painter.drawRect(indicator_rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

// Labels and frames are coloured through their palette, not a style sheet: a style sheet makes Qt polish the
// widget and every descendant through its rule engine, which would dominate the cost of opening a window.
void fill_background(QWidget* widget, const char* colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void set_colours(QWidget* widget, const char* fg, const char* bg) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(fg));
    widget->setPalette(palette);
    fill_background(widget, bg);
}

namespace {

// Wrapped to the width its layout gives it, it asks for the height of its lines at that width as its least.
// A label that told its height for every width would put its whole layout in that mode, in which a scroll
// area holds the content at its preferred height: a table that could shrink would be scrolled instead.
class wrapped_label : public QLabel {
  public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return false; }
    QSize minimumSizeHint() const override { return {QLabel::minimumSizeHint().width(), lines_height()}; }
    QSize sizeHint() const override { return {QLabel::sizeHint().width(), lines_height()}; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (event->size().width() != event->oldSize().width())
            updateGeometry();
    }

  private:
    // One line until a layout has given the label its width.
    int lines_height() const {
        return testAttribute(Qt::WA_Resized) ? heightForWidth(width()) : QLabel::minimumSizeHint().height();
    }
};

QLabel* styled(QLabel* label, const QString& name, const QFont& font, const char* fg, const char* bg) {
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    set_colours(label, fg, bg);
    return label;
}

} // namespace

QLabel* make_label(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const char* fg, const char* bg) {
    return styled(new QLabel(text, parent), name, font, fg, bg);
}

QLabel* make_wrapped_label(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                           const char* fg, const char* bg) {
    QLabel* label = styled(new wrapped_label(text, parent), name, font, fg, bg);
    label->setWordWrap(true);
    return label;
}

QFrame* make_frame(QWidget* parent, const QString& name, const char* bg, int border_px, frame_border border) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    set_colours(frame, theme::rule, bg);
    if (border_px == 0)
        return frame;
    if (border == frame_border::solid) {
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        frame->setLineWidth(border_px);
        return frame;
    }
    // A ridge: a raised box whose lit and shaded halves make the frame stand out from the background.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Light, QColor(theme::ridge_light));
    palette.setColor(QPalette::Dark, QColor(theme::ridge_dark));
    frame->setPalette(palette);
    if (border_px == 1) {
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setLineWidth(1);
    } else {
        frame->setFrameStyle(QFrame::Box | QFrame::Raised);
        frame->setLineWidth(border_px / 2);
        frame->setMidLineWidth(border_px % 2);
    }
    return frame;
}

QGroupBox* make_group(QWidget* parent, const QString& name, const QString& title, const QFont& title_font,
                      int border_px) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    group->setFont(title_font);
    group->setStyleSheet(theme::group_qss(border_px));
    return group;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& text,
                         theme::button_variant variant) {
    auto* button = new press_on_enter_button(text, parent);
    button->setObjectName(name);
    button->setFont(variant == theme::button_variant::popup ? theme::large_font()
                                                            : theme::helvetica(12, theme::font_style::bold));
    button->setStyleSheet(theme::button_qss(variant));
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    return button;
}

QComboBox* make_dropdown(QWidget* parent, const QString& name) {
    auto* combo = new focus_ringed<QComboBox>(parent);
    combo->setObjectName(name);
    combo->setFont(theme::large_font());
    combo->setStyleSheet(theme::dropdown_qss());
    // The list keeps its entries' heights uniform so that very long lists open at once.
    auto* view = new QListView(combo);
    view->setUniformItemSizes(true);
    combo->setView(view);
    combo->setMaxVisibleItems(20);
    return combo;
}

QCheckBox* make_check_box(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new edged_check_box(text, parent);
    box->setObjectName(name);
    box->setFont(theme::helvetica(10));
    box->setStyleSheet(theme::check_box_qss());
    // The unstyled indicator is drawn from the palette: window_bg fill, white tick.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(theme::window_bg));
    palette.setColor(QPalette::Text, QColor(theme::white));
    palette.setColor(QPalette::WindowText, QColor(theme::white));
    box->setPalette(palette);
    box->setAccessibleName(text);
    return box;
}

QLineEdit* make_entry(QWidget* parent, const QString& name) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(name);
    entry->setFont(theme::helvetica(12));
    entry->setStyleSheet(theme::entry_qss());
    // Twenty average characters wide, as a classic text entry.
    const QFontMetrics metrics(entry->font());
    entry->setFixedWidth(20 * metrics.horizontalAdvance(QLatin1Char('0')) + 2 * 2 + 4);
    announce_focus_first(entry);
    tell_whole_text(entry);
    return entry;
}

void style_canvas(QWidget* canvas, const QString& name, int width, int height) {
    canvas->setObjectName(name);
    canvas->setFixedSize(width, height);
    canvas->setFont(theme::table_font());
    canvas->setFocusPolicy(Qt::NoFocus);
    fill_background(canvas, theme::window_bg);
}

} // namespace corvantis
