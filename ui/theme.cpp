/*
 * Supplies the fonts and style sheet texts that give the widgets one look, and sets up the
 * application-wide style and font fallbacks behind them. prepare_application does the global part,
 * while the other functions, bar install_font_substitutes, build a fresh QFont or QString on each
 * call and touch no widget, so the caller has to apply the result. The sheets are filled from
 * shared colour constants, so changing one constant alters each sheet that names it.
 */
#include "ui/theme.h"

#include "ui/accessibility.h"

#include <QApplication>
#include <QStringList>

namespace corvantis::theme {

// Edges of raised and sunken borders: light enough to show against the dark backgrounds.
namespace {
constexpr const char* light_edge = "#5a6b7c";
constexpr const char* button_edge = "#4a4a4a";
} // namespace

void install_font_substitutes() {
    // URW's Nimbus Sans has Helvetica's metrics, which the wrap widths and window sizes assume.
    QFont::insertSubstitutions(QStringLiteral("Helvetica"), QStringList() << "Nimbus Sans"
                                                                          << "Nimbus Sans L"
                                                                          << "Liberation Sans"
                                                                          << "Arial");
    // Serves watermark_font, which asks for this family by name; substitutes are tried in list
    // order.
    QFont::insertSubstitutions(QStringLiteral("Lucida Calligraphy"), QStringList() << "Z003"
                                                                                   << "URW Chancery L"
                                                                                   << "TeX Gyre Chorus");
}

void prepare_application() {
    // Fusion is drawn by Qt itself rather than by the platform, so the style sheets start from the
    // same look everywhere.
    QApplication::setStyle("Fusion");
    install_font_substitutes();
    install_accessibility();
}

// Sizes are taken one point to a pixel, the convention the window sizes were laid out in; at the 96-dpi
// reading of a point, text would overflow the fixed-size windows and be cut off.
QFont helvetica(int points, font_style style) {
    QFont font("Helvetica");
    font.setPixelSize(points);
    // Guides the font choice when neither Helvetica nor its substitutes are installed.
    font.setStyleHint(QFont::SansSerif);
    // Bold and italic are each compared with the one style value, so a font gets at most one of
    // them.
    font.setBold(style == font_style::bold);
    font.setItalic(style == font_style::italic);
    return font;
}

QFont title_font() {
    return helvetica(20, font_style::bold);
}
QFont subheader_font() {
    return helvetica(16, font_style::italic);
}
QFont table_font() {
    return helvetica(12);
}
QFont result_label_font() {
    return helvetica(16);
}
QFont large_font() {
    return helvetica(14);
}

QFont watermark_font() {
    QFont font("Lucida Calligraphy");
    font.setPixelSize(8);
    font.setStyleHint(QFont::Cursive);
    return font;
}

QString group_qss(int border_px) {
    // The 1.1em top margin holds the title, which is placed in the margin; without it the title
    // would run into the frame. The string pair fills %1 and %2 in one call, then each later arg
    // takes the lowest number left: group_qss(2) puts 2 in %3 and light_edge in %4, giving
    // "border: 2px ridge #5a6b7c".
    return QString("QGroupBox { color: %1; background-color: %2; border: %3px ridge %4; margin-top: 1.1em; "
                   "padding-top: 2px; }"
                   "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; "
                   "padding: 0 3px; color: %1; background-color: %2; }")
        .arg(white, window_bg)
        .arg(border_px)
        .arg(light_edge);
}

QString button_qss(button_variant variant) {
    // margin leaves room for the focus ring, which focus_ringed paints outside the border.
    const QString base =
        QString("QPushButton { color: %1; background-color: %2; margin: 1px; ").arg(grey, button_bg);
    // base ends inside an open QPushButton rule, which each case has to close with its first
    // brace. Each piece is filled before the two are joined, so %1 is grey in base but button_edge
    // in the cases.
    switch (variant) {
    case button_variant::calculate:
        // Hover and pressed repeat the resting colours, so only the border, turning from outset to
        // inset, shows a press.
        return base + QString("border: 3px outset %1; padding: 3px 8px; }"
                              "QPushButton:hover, QPushButton:pressed { color: %2; background-color: %3; }"
                              "QPushButton:pressed { border-style: inset; }")
                          .arg(button_edge, grey, button_bg);
    case button_variant::disclaimer:
        return base + QString("border: 2px outset %1; padding: 5px 10px; }"
                              "QPushButton:hover { background-color: %2; }"
                              "QPushButton:pressed { border-style: inset; background-color: %2; }")
                          .arg(button_edge, button_active_bg);
    // Differs from the disclaimer button in its padding alone.
    case button_variant::popup:
        return base + QString("border: 2px outset %1; padding: 10px 15px; }"
                              "QPushButton:hover { background-color: %2; }"
                              "QPushButton:pressed { border-style: inset; background-color: %2; }")
                          .arg(button_edge, button_active_bg);
    }
    // Reached only by a value without a case above; the brace closes base's rule so that the sheet
    // still parses.
    return base + "}";
}

QString dropdown_qss() {
    // The drop-down list is a widget of its own that the QComboBox selector does not match, so its
    // colours are set by a second rule.
    return QString("QComboBox { color: %1; background-color: %2; border: 2px outset %3; margin: 1px; "
                   "padding: 2px 6px; }"
                   "QComboBox QAbstractItemView { color: %1; background-color: %2; "
                   "selection-background-color: palette(highlight); }")
        .arg(white, window_bg, light_edge);
}

QString check_box_qss() {
    return QString("QCheckBox { color: %1; background-color: %2; margin: 1px; padding: 1px 3px; }")
        .arg(white, window_bg);
}

QString entry_qss() {
    // All three borders are 2px wide, so the text does not shift when the focus or the mark comes
    // and goes. The input_error selector matches the bool property set in input_check.cpp, whose
    // true value compares as "true".
    return QString("QLineEdit { color: %1; background-color: %2; border: 2px groove %3; }"
                   "QLineEdit:focus { border: 2px solid palette(highlight); }"
                   // Last, so that the mark shows while the field has the focus too.
                   "QLineEdit[input_error=\"true\"] { border: 2px solid %4; }")
        .arg(white, entry_bg, light_edge, short_red);
}

QString menu_qss() {
    // The numbers follow the order of the arguments, not of their use: %4, light_edge, appears in
    // the first rule, before %3, metric_bg.
    return QString("QMenuBar { color: %1; background-color: %2; border-bottom: 1px solid %4; }"
                   "QMenuBar::item { background: transparent; padding: 4px 10px; }"
                   "QMenuBar::item:selected, QMenuBar::item:pressed { background-color: %3; }"
                   "QMenu { color: %1; background-color: %2; border: 1px solid %4; padding: 2px; }"
                   "QMenu::item { padding: 4px 24px 4px 16px; }"
                   "QMenu::item:selected { background-color: %3; }"
                   "QMenu::separator { height: 1px; background: %4; margin: 3px 6px; }")
        .arg(white, window_bg, metric_bg, light_edge);
}

} // namespace corvantis::theme
