// The kit every window is built from: this header's named colours, fonts and widget styles, the factories of
// widgets.h, the focus ring, grid spacing, window helpers, scrolled content, what screen readers are told,
// and the seams of message boxes and dialogs. Builders name what they use from here and state only how a
// widget differs.
//
// Libraries stack bottom-up, each linking only those before it: engine <- figures (no Qt) <- files (Qt Core)
// and <- drawing (Qt Gui: the graph painter and text wrapping); drawing <- report and <- ui (Qt Widgets),
// then popups, paper <- whatif <- results <- app on all of them.
#pragma once

#include <QFont>
#include <QString>

namespace corvantis::theme {

// Colours as "#RRGGBB" so that they serve QSS fragments and QColor alike.
inline constexpr const char* window_bg = "#2C3E50";
inline constexpr const char* result_bg = "#1F2A38";
inline constexpr const char* metric_bg = "#3A536B";
inline constexpr const char* entry_bg = "#34495E";
inline constexpr const char* button_bg = "#1a1a1a";
inline constexpr const char* focus_ring = "#000080";
inline constexpr const char* watermark_fg = "#F1C40F";
inline constexpr const char* bar_fill = "#3498db";
inline constexpr const char* ok_green = "#90EE90";
inline constexpr const char* short_red = "#FF6961";
inline constexpr const char* white = "#FFFFFF";
inline constexpr const char* grey = "#BEBEBE";
inline constexpr const char* red = "#FF0000";
inline constexpr const char* yellow = "#FFFF00";
inline constexpr const char* black = "#000000";
// The lit and shaded halves of a raised border, so that framed areas stand out from the dark backgrounds.
inline constexpr const char* ridge_light = "#7f8fa0";
inline constexpr const char* ridge_dark = "#151e28";
// A button under the pointer or held down lightens, so that the press can be seen.
inline constexpr const char* button_active_bg = "#2e2e2e";
// The check box's indicator edge: a non-text contrast of at least 3:1 against window_bg.
inline constexpr const char* check_box_edge = grey;
// A difference between plans that is better or worse for the saver; each keeps a contrast of at least 4.5:1
// against window_bg, and a word says the same, so colour is never the only cue.
inline constexpr const char* better_fg = ok_green;
inline constexpr const char* worse_fg = "#FF8A80";
// The thin rules around table cells and the graph's tooltip text.
inline constexpr const char* rule = black;

enum class font_style { regular, bold, italic };

// Maps Helvetica and Lucida Calligraphy to installed look-alikes; call once before the first window.
void install_font_substitutes();

// The application-wide part of the look: the Fusion style (same drawing on every desktop) and the fonts.
// Call once after the QApplication exists and before the first window.
void prepare_application();

QFont helvetica(int points, font_style style = font_style::regular);
QFont title_font();
QFont subheader_font();
QFont table_font();
QFont result_label_font();
QFont large_font();
QFont watermark_font();

// Labelled group box: title and frame in white on window_bg with a ridge border of the given width.
QString group_qss(int border_px);

enum class button_variant { calculate, disclaimer, popup };
QString button_qss(button_variant variant);
QString dropdown_qss();
QString check_box_qss();
// A focused entry shows a 2-pixel border in the colour of a focused button's ring; an entry marked by an
// input error (property input_error true) a red one, focused or not.
QString entry_qss();
// Menu bar and its menus: white on window_bg, the entry under the pointer or keyboard on metric_bg.
QString menu_qss();

} // namespace corvantis::theme
