// Factories for the styled widgets every window uses, so builders only say what differs.
#pragma once

#include "ui/theme.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvantis {

// Every factory takes the widget's object name (empty for a widget nothing looks up): tests find widgets by
// it, and it is said once, where the widget is made.

// A plain label (white on window_bg unless told otherwise).
QLabel* make_label(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                   const char* fg = theme::white, const char* bg = theme::window_bg);
// The same, its text wrapped to the width its layout gives it rather than widening the layout.
QLabel* make_wrapped_label(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                           const char* fg = theme::white, const char* bg = theme::window_bg);
enum class frame_border { ridge, solid };

// Fills the widget's background with colour, through the palette.
void fill_background(QWidget* widget, const char* colour);
// Text colour fg on a filled bg, through the palette.
void set_colours(QWidget* widget, const char* fg, const char* bg);
QFrame* make_frame(QWidget* parent, const QString& name, const char* bg = theme::window_bg, int border_px = 0,
                   frame_border border = frame_border::ridge);
QGroupBox* make_group(QWidget* parent, const QString& name, const QString& title, const QFont& title_font,
                      int border_px);
QPushButton* make_button(QWidget* parent, const QString& name, const QString& text,
                         theme::button_variant variant);
QComboBox* make_dropdown(QWidget* parent, const QString& name);
QCheckBox* make_check_box(QWidget* parent, const QString& name, const QString& text);
QLineEdit* make_entry(QWidget* parent, const QString& name);
// A drawing surface of a fixed size on window_bg, writing in table_font, that never takes the focus.
void style_canvas(QWidget* canvas, const QString& name, int width, int height);

} // namespace corvantis
