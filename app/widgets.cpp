/*
 * Creates the program's basic widgets with their fonts, style sheets and palettes taken from the
 * theme, so that windows built from them look alike. Each make_ function returns a new widget
 * owned by the parent it is given, while style_canvas dresses a widget the caller already has.
 * Buttons, dropdowns and check boxes are built through focus_ringed; the others are plain Qt
 * classes.
 */
#include "app/widgets.h"

#include "app/focus_ring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace corvantis {

QLabel* make_label(QWidget* parent, const QString& text, const QFont& font, const char* fg, const char* bg) {
    auto* label = new QLabel(text, parent);
    // QLabel guesses the format by default; plain text shows any markup in the string literally.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(theme::label_qss(fg, bg));
    return label;
}

QFrame* make_frame(QWidget* parent, const char* bg, int border_px, const char* border_style) {
    auto* frame = new QFrame(parent);
    // The exact-class selector keeps the style off child labels (QLabel is a QFrame) and survives renaming.
    frame->setStyleSheet(QString(".QFrame { %1 }").arg(theme::frame_qss(bg, border_px, border_style)));
    return frame;
}

QGroupBox* make_group(QWidget* parent, const QString& title, const QFont& title_font, int border_px) {
    auto* group = new QGroupBox(title, parent);
    group->setFont(title_font);
    group->setStyleSheet(theme::group_qss(border_px));
    return group;
}

QPushButton* make_button(QWidget* parent, const QString& text, theme::button_variant variant) {
    auto* button = new focus_ringed<QPushButton>(text, parent);
    // Popup buttons take the large font, every other variant bold 12.
    button->setFont(variant == theme::button_variant::popup ? theme::large_font()
                                                             : theme::helvetica(12, theme::font_style::bold));
    button->setStyleSheet(theme::button_qss(variant));
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    // Set once from the initial text; a later setText does not update the accessible name.
    button->setAccessibleName(text);
    return button;
}

QComboBox* make_dropdown(QWidget* parent) {
    auto* combo = new focus_ringed<QComboBox>(parent);
    combo->setFont(theme::large_font());
    combo->setStyleSheet(theme::dropdown_qss());
    // The list keeps its entries' heights uniform so that very long lists open at once.
    auto* view = new QListView(combo);
    view->setUniformItemSizes(true);
    // The combo box takes ownership of the view, replacing its default one.
    combo->setView(view);
    combo->setMaxVisibleItems(20);
    return combo;
}

QCheckBox* make_check_box(QWidget* parent, const QString& text) {
    auto* box = new focus_ringed<QCheckBox>(text, parent);
    box->setFont(theme::helvetica(10));
    box->setStyleSheet(theme::check_box_qss());
    // The unstyled indicator is drawn from the palette: window_bg fill, white tick.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(theme::window_bg));
    palette.setColor(QPalette::Text, QColor(theme::white));
    palette.setColor(QPalette::WindowText, QColor(theme::white));
    // palette is a copy, so the colours above take effect only through this call.
    box->setPalette(palette);
    box->setAccessibleName(text);
    return box;
}

QLineEdit* make_entry(QWidget* parent) {
    auto* entry = new QLineEdit(parent);
    entry->setFont(theme::helvetica(12));
    entry->setStyleSheet(theme::entry_qss());
    // Twenty average characters wide, as a classic text entry.
    const QFontMetrics metrics(entry->font());
    // Measured after setFont, since the metrics must be those of the entry's own font. If "0" is 8
    // pixels wide, the entry is 20 * 8 + 4 + 4 = 168 pixels.
    entry->setFixedWidth(20 * metrics.horizontalAdvance(QLatin1Char('0')) + 2 * 2 + 4);
    return entry;
}

void style_canvas(QWidget* canvas, const QString& name, int width, int height) {
    canvas->setObjectName(name);
    // A fixed size keeps layouts from stretching or squeezing the canvas.
    canvas->setFixedSize(width, height);
    canvas->setFont(theme::table_font());
    canvas->setFocusPolicy(Qt::NoFocus);
    QPalette palette = canvas->palette();
    palette.setColor(QPalette::Window, QColor(theme::window_bg));
    canvas->setPalette(palette);
    // Without this a child widget does not paint its Window colour, and the palette change above
    // would not show.
    canvas->setAutoFillBackground(true);
}

QLabel* make_ruled_cell(QWidget* parent, const QString& text, const QFont& font) {
    auto* cell = new QLabel(text, parent);
    cell->setTextFormat(Qt::PlainText);
    cell->setFont(font);
    // Differs from make_label in its style: the colours come from the theme's ruled cell sheet,
    // not from the caller.
    cell->setStyleSheet(theme::ruled_cell_qss());
    return cell;
}

} // namespace corvantis
