// Frames and cells shared by the tables of the Summary, Calculations and Tax guide windows.
#pragma once

#include <QString>

class QFont;
class QFrame;
class QWidget;

namespace corvantis {

// A ruled table cell whose lines are aligned left to one another while the block sits centred in the cell.
// The label inside carries text_name as its objectName; the text may already hold line breaks.
QFrame* make_ruled_block_cell(QWidget* parent, const QString& text, const QFont& font,
                              const QString& text_name);

} // namespace corvantis
