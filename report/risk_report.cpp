/*
 * Builds the printed report of a market-risk run, with the headline, settings, charts and worst
 * years between the title and inputs sections and the disclaimer that the plain report also uses.
 * Each step turns results into blocks and gives them to the flow; painting starts only once
 * render_pages has all the pages. The PDF variant passes the same renderer to write_pdf, so
 * printer and file output share one path.
 */
#include "report/risk_report.h"

#include "drawing/risk_painter.h"
#include "engine/format.h"
#include "figures/market_risk_text.h"
#include "figures/risk_chart.h"
#include "figures/risk_settings_text.h"
#include "report/blocks.h"
#include "report/sections.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace corvantis {

using namespace report_parts;

namespace {

// The colon is added here, so the rows come with bare labels: "Method" becomes "Method:".
std::vector<label_value> pairs_of(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<label_value> pairs;
    for (const auto& [label, value] : rows)
        pairs.push_back({qs(label + ":"), qs(value)});
    return pairs;
}

void add_settings(page_flow& flow, const report_context& c, const risk_report& r) {
    add_section(flow, c, QStringLiteral("Market Risk Settings"),
                pair_rows(c, pairs_of(risk_setting_rows(r.result.settings, r.todays_dollars)), flow.width()));
    add_section(flow, c, QStringLiteral("Market Data"),
                pair_rows(c, pairs_of(risk_data_rows(r.result.settings)), flow.width()));
}

void add_headline(page_flow& flow, const report_context& c, const risk_report& r) {
    // The verdict follows from the success rate and is joined to the success line, which takes the
    // heading style; the three lines after it take the body style.
    const std::string verdict = verdict_word(verdict_of(r.result.success_rate));
    std::vector<report_block> body{
        text_block(c.styles.heading, qs(risk_success_line(r.result) + " — " + verdict), flow.width())};
    for (const std::string& line :
         {risk_safe_withdrawal_line(r.result), plan_rates_line(r.plan), risk_market_line(r.result)})
        body.push_back(text_block(c.styles.body, qs(line), flow.width()));
    add_section(flow, c, QStringLiteral("Will It Last?"), std::move(body));
}

// A chart drawn at the canvas's scale across the page's width.
template <typename Chart, typename Paint>
report_block chart_block(std::shared_ptr<const Chart> chart, double width,
                         std::shared_ptr<const text_style> style, Paint paint) {
    // Charts are laid out in canvas units and scaled as a whole: on a page half as wide as the
    // canvas, a chart 300 high takes 150 points.
    const double scale = width / risk_chart_width;
    // Text is measured unscaled, in canvas units, because the painter's scale resizes the glyphs
    // along with the chart.
    const text_measure measure = [style](const std::string& text) {
        return text_extent{style->width(qs(text)), style->height()};
    };
    // Chart and style are captured as shared pointers, since the block is drawn after add_charts
    // has returned.
    return {chart->height * scale, [chart, scale, style, measure, paint](QPainter& painter, const QRectF& a) {
                // Saved and restored so that the offset, scale and antialiasing do not carry over
                // to the next block.
                painter.save();
                painter.translate(a.left(), a.top());
                painter.scale(scale, scale);
                painter.setRenderHint(QPainter::Antialiasing, true);
                paint(painter, *chart, risk_colours_on_paper(), measure,
                      [style](QPainter& p, const QRectF& where, const QString& text) {
                          style->draw(p, where, text, Qt::AlignCenter);
                      });
                painter.restore();
            }};
}

void add_charts(page_flow& flow, const report_context& c, const risk_report& r) {
    // One style serves both for measuring while a chart is built and for drawing it later, so
    // labels take up the space planned for them.
    auto style = std::make_shared<const text_style>(11.0, face::regular);
    const text_measure measure = [style](const std::string& text) {
        return text_extent{style->width(qs(text)), style->height()};
    };
    auto fan = std::make_shared<const fan_chart>(
        build_fan_chart(fan_series_of(r.result, r.plan, r.todays_dollars), measure));
    add_section(flow, c,
                r.todays_dollars ? QStringLiteral("Balance by Age, in Today's Dollars")
                                 : QStringLiteral("Balance by Age"),
                {chart_block(fan, flow.width(), style, paint_fan_chart)});
    auto failures = std::make_shared<const failure_chart>(build_failure_chart(r.result, measure));
    add_section(flow, c, QStringLiteral("When It Runs Out"),
                {chart_block(failures, flow.width(), style, paint_failure_chart)});
}

void add_worst_years(page_flow& flow, const report_context& c, const risk_report& r) {
    // Runs by any other method leave this section out, heading included.
    if (r.result.settings.method != risk_method::history)
        return;
    const std::vector<risk_cycle> worst = cycles_from_worst(r.result);
    std::vector<report_block> body;
    // Seven cycles give seven lines, forty give only ten, numbered from 1 for the worst.
    const std::size_t shown = std::min<std::size_t>(worst.size(), reported_worst_years);
    for (std::size_t i = 0; i < shown; ++i)
        body.push_back(text_block(c.styles.body,
                                  qs(format_whole(static_cast<std::int64_t>(i + 1)) + ". " +
                                     risk_cycle_line(worst[i], r.plan.distribution_years)),
                                  flow.width()));
    add_section(
        flow, c,
        QStringLiteral("The %1 Worst Start Years").arg(upper_first(qs(format_count(reported_worst_years)))),
        std::move(body));
}

} // namespace

bool render_risk_report(QPagedPaintDevice& device, const risk_report& report, const QDate& date,
                        const report_progress& progress) {
    // Blocks may refer to this local context; pouring and painting both happen inside
    // render_pages, so it lives long enough.
    const report_context context{report.plan, QLocale().toString(date, QLocale::LongFormat), {}};
    return render_pages(
        device, context,
        [&context, &report](page_flow& flow) {
            add_title(flow, context);
            add_inputs(flow, context);
            add_headline(flow, context, report);
            add_settings(flow, context, report);
            add_charts(flow, context, report);
            add_worst_years(flow, context, report);
            add_disclaimer(flow, context);
        },
        progress);
}

QString write_risk_report_pdf(const QString& path, const risk_report& report, const QDate& date,
                              const report_progress& progress) {
    // The renderer is given watched rather than the outer progress, so that write_pdf can tell a
    // cancellation from a failure to draw.
    return write_pdf(
        path,
        [&report, &date](QPagedPaintDevice& device, const report_progress& watched) {
            return render_risk_report(device, report, date, watched);
        },
        progress);
}

} // namespace corvantis
