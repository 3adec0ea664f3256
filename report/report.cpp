/*
 * Pours a report into pages, draws them on a paged device and, for a PDF, hands the bytes to a
 * file writer. render_pages is the shared core: it lays everything out first, since the footer
 * needs the page total, then paints page by page and reports progress. render_report supplies the
 * sections and their order, while write_pdf lets a renderer draw into a memory buffer. The context
 * must stay alive throughout render_pages, as blocks may refer to it while drawing.
 */
#include "report/report.h"

#include "figures/product_names.h"
#include "report/page_flow.h"
#include "report/sections.h"

#include "files/atomic_write.h"
#include "files/native_path.h"

#include <QBuffer>
#include <QLocale>
#include <QMarginsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace corvantis {

namespace {

constexpr double footer_height = 22.0;

void lay_out(page_flow& flow, const report_context& context) {
    add_title(flow, context);
    add_inputs(flow, context);
    add_headline_figures(flow, context);
    add_summary(flow, context);
    add_target_ages(flow, context);
    add_graph(flow, context);
    add_schedules(flow, context);
    add_disclaimer(flow, context);
}

void paint_page(QPainter& painter, const report_page& page, double width) {
    // A block without a draw function only takes up its height; calling the empty function would
    // throw.
    for (const placed_block& placed : page)
        if (placed.block.draw)
            placed.block.draw(painter, QRectF(0.0, placed.top, width, placed.block.height));
}

} // namespace

QPageSize default_report_page_size() {
    // Only the US imperial system gets Letter; a locale with UK imperial units gets A4.
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                : QPageSize::A4);
}

QPageLayout default_report_page_layout() {
    // The margins run left, top, right, bottom, which leaves 174 by 267 mm on A4.
    return QPageLayout(default_report_page_size(), QPageLayout::Portrait, QMarginsF(18.0, 16.0, 18.0, 14.0),
                       QPageLayout::Millimeter);
}

bool render_pages(QPagedPaintDevice& device, const report_context& context,
                  const std::function<void(page_flow&)>& pour, const report_progress& progress) {
    const QSizeF content = device.pageLayout().paintRect(QPageLayout::Point).size();
    // The flow gets less height than the page has, which keeps the footer's strip free of blocks
    // that fit.
    page_flow flow(content.width(), content.height() - footer_height);
    pour(flow);
    const std::vector<report_page> pages = flow.finish();
    const int total = static_cast<int>(pages.size());
    // Asked before the painter opens the device, so a refusal here leaves nothing drawn.
    if (progress && !progress(0, total))
        return false;

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Everything is laid out in points, whatever the device's resolution.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    const QRectF footer(0.0, content.height() - footer_height, content.width(), footer_height);
    for (int i = 0; i < total; ++i) {
        if (i > 0)
            device.newPage();
        paint_page(painter, pages[static_cast<std::size_t>(i)], content.width());
        draw_footer(painter, context, footer, i + 1, total);
        if (progress && !progress(i + 1, total)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool render_report(QPagedPaintDevice& device, const projection& p, const QDate& date,
                   const report_progress& progress) {
    const report_context context{p, QLocale().toString(date, QLocale::LongFormat), {}};
    return render_pages(
        device, context, [&context](page_flow& flow) { lay_out(flow, context); }, progress);
}

QString write_pdf(const QString& path, const pdf_renderer& render, const report_progress& progress) {
    // The pages are drawn into memory first, so that the one careful writer decides what reaches the disk:
    // a cancelled or failed report never touches the file.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool cancelled = false;
    // A renderer only returns true or false, so this wrapper remembers whether the caller's
    // progress function asked to stop; the choice of message below depends on it. Without a
    // progress function, cancelled stays false.
    const report_progress watched = [&progress, &cancelled](int done, int total) {
        cancelled = progress && !progress(done, total);
        return !cancelled;
    };
    bool finished = false;
    {
        // The inner scope ends the writer before the buffer's bytes are read. The layout is set
        // before rendering because render_pages takes the content size from it.
        QPdfWriter writer(&pdf);
        writer.setPageLayout(default_report_page_layout());
        writer.setTitle(QString::fromUtf8(report_title));
        writer.setCreator(QStringLiteral("Corvantis"));
        finished = render(writer, watched);
    }
    const QString name = display_path(path);
    if (!finished)
        return cancelled ? QStringLiteral("The report \"%1\" was cancelled and not saved.").arg(name)
                         : QStringLiteral("Could not save \"%1\": its pages could not be drawn.").arg(name);
    return write_atomically(path, pdf.data());
}

QString write_report_pdf(const QString& path, const projection& p, const QDate& date,
                         const report_progress& progress) {
    return write_pdf(
        path,
        [&p, &date](QPagedPaintDevice& device, const report_progress& watched) {
            return render_report(device, p, date, watched);
        },
        progress);
}

} // namespace corvantis
