// The report's parts, each poured onto the pages in reading order.
#pragma once

#include "engine/projection.h"
#include "report/page_flow.h"
#include "report/text_style.h"

#include <QDate>
#include <QString>

namespace corvantis {

// What the parts draw with; outlives the pages that capture it.
struct report_context {
    const projection& p;
    QString date_text;
    report_styles styles;
};

void add_title(page_flow& flow, const report_context& context);
void add_inputs(page_flow& flow, const report_context& context);
void add_headline_figures(page_flow& flow, const report_context& context);
void add_summary(page_flow& flow, const report_context& context);
void add_target_ages(page_flow& flow, const report_context& context);
void add_graph(page_flow& flow, const report_context& context);
void add_schedules(page_flow& flow, const report_context& context);
void add_disclaimer(page_flow& flow, const report_context& context);

// "Page 2 of 7" with the report's name and date, under the content area.
void draw_footer(QPainter& painter, const report_context& context, const QRectF& area, int page, int pages);

} // namespace corvantis
