// The report's parts, each poured onto the pages in reading order.
#pragma once

#include "report/page_flow.h"
#include "report/report_context.h"

class QPainter;
class QRectF;

namespace corvantis {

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
