// A window's status bar, where a finished save is told without interrupting the user.
#pragma once

#include <QStringList>

class QStatusBar;
class QWidget;

namespace corvantis {

// Long enough to read a sentence naming two files and a folder.
inline constexpr int status_message_ms = 8000;

// Adds the status bar along the bottom of the window, below its scrolled content.
QStatusBar* add_status_bar(QWidget* window);

// Shows text in the window's status bar for status_message_ms, where a screen reader hears it.
void show_status(QWidget* window, const QString& text);

// "Saved grid.csv in /home/ann." or "Saved risk.csv and risk-start-years.csv in /home/ann.": files written
// side by side, told in the status bar.
void show_saved(QWidget* window, const QStringList& paths);

} // namespace corvantis
