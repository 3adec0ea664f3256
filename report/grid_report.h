// The printable report of a grid of neighbouring plans: the title, the centre plan's inputs, what the grid
// shows and the key to its colours and marks, the grid itself, why its empty cells are empty, and the
// disclaimer. A grid too wide for the page is split by columns, each part on pages that repeat its headings;
// text keeps its size.
#pragma once

#include "engine/sensitivity_grid.h"
#include "report/report.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace corvantis {

// results are the grid's, all of them. False if cancelled.
bool render_grid_report(QPagedPaintDevice& device, const sensitivity_grid& grid, const grid_results& results,
                        const QDate& date, const report_progress& progress = {});

// As write_report_pdf, for a grid.
QString write_grid_report_pdf(const QString& path, const sensitivity_grid& grid, const grid_results& results,
                              const QDate& date, const report_progress& progress = {});

} // namespace corvantis
