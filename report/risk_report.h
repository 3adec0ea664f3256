// The printable page of a market-risk run: the title, the plan's inputs, every setting, the data's source
// and edition, the headline, the fan of balances by age, the ages at which paths run out, with history the
// ten worst start years, and the disclaimer. Drawn by the report's one renderer for PDF files and printers.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"
#include "report/report.h"

#include <QDate>
#include <QString>

class QPagedPaintDevice;

namespace corvantis {

inline constexpr int reported_worst_years = 10;

struct risk_report {
    const projection& plan;
    const risk_result& result;
    bool todays_dollars = false;
};

bool render_risk_report(QPagedPaintDevice& device, const risk_report& report, const QDate& date,
                        const report_progress& progress = {});

QString write_risk_report_pdf(const QString& path, const risk_report& report, const QDate& date,
                              const report_progress& progress = {});

} // namespace corvantis
