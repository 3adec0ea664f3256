// The printable report of plans side by side: the title, the figures of every plan with each difference from
// the first, the line that says when money is in today's dollars, the graph of every plan's balance in print
// colours with its legend, and the disclaimer. Drawn by the report's one renderer for PDF files and printers.
#pragma once

#include "engine/projection.h"
#include "figures/graph.h"
#include "report/report.h"

#include <QDate>
#include <QString>

#include <string>
#include <vector>

class QPagedPaintDevice;

namespace corvantis {

struct reported_plan {
    std::string name;
    headline_figures figures;          // as the window shows them: nominal or in today's dollars
    std::vector<graph_point> balances; // in the same money
};

struct comparison_report {
    std::vector<reported_plan> plans; // one or more
    QString money_note;               // "in today's dollars at 2.5 % inflation", or "" for nominal money
};

bool render_comparison_report(QPagedPaintDevice& device, const comparison_report& report, const QDate& date,
                              const report_progress& progress = {});

QString write_comparison_pdf(const QString& path, const comparison_report& report, const QDate& date,
                             const report_progress& progress = {});

} // namespace corvantis
