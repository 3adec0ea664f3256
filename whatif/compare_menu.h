// The Compare Plans window's menus. File: Export Comparison as CSV… (Ctrl+E), Save Comparison Report as PDF…
// (Ctrl+Shift+S), Print… (Ctrl+P), Close (Ctrl+W). Plan: Add
// Variant (Ctrl+Shift+N), Add Plan from File… (Ctrl+O), Remove Plan (Delete, on the column that holds the
// focus), and Open in Results Window (Ctrl+R, the same column) when the window was given an opener.
#pragma once

class QMenuBar;

namespace corvantis {

class compare_session;

QMenuBar* add_compare_menus(compare_session& session);

} // namespace corvantis
