// The printable report of one projection: title and date, the inputs, the headline figures, the summary text,
// the target-age table, the graph, both schedules and the disclaimer. One renderer serves the PDF file and
// the printer. Needs a QGuiApplication (any platform, offscreen included); never touches widgets.
#pragma once

#include "engine/projection.h"

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace corvantis {

// Called before the first page and after each page is drawn; returning false cancels the report.
using report_progress = std::function<bool(int done, int total)>;

// Draws every page on the device, with the device's own page layout. False if cancelled.
bool render_report(QPagedPaintDevice& device, const projection& p, const QDate& date,
                   const report_progress& progress = {});

// Writes the report as a PDF on the locale's default paper. Returns "" on success, otherwise a one-line
// reason naming the file; a cancelled or failed report leaves no file behind and an older file intact.
QString write_report_pdf(const QString& path, const projection& p, const QDate& date,
                         const report_progress& progress = {});

struct report_context;
class page_flow;

// Pours a report's parts onto pages of the device's content size and draws them, each page with its footer.
// False if cancelled.
bool render_pages(QPagedPaintDevice& device, const report_context& context,
                  const std::function<void(page_flow&)>& pour, const report_progress& progress);

// Draws a report on a device with the progress it is given; false if cancelled or failed.
using pdf_renderer = std::function<bool(QPagedPaintDevice& device, const report_progress& progress)>;

// Writes what render draws as a PDF file on the default paper, as write_report_pdf writes its report: ""
// on success, else a one-line reason; nothing written unless every page was drawn.
QString write_pdf(const QString& path, const pdf_renderer& render, const report_progress& progress = {});

// Letter where the locale measures in inches, A4 elsewhere.
QPageSize default_report_page_size();

// Paper and margins a fresh report device starts with.
QPageLayout default_report_page_layout();

} // namespace corvantis
