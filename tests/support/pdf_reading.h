// A PDF as a reader's tools see it: poppler's pdftotext for the words, pdfinfo and pdffonts for the rest.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace corvantis::testing_support {

inline QString run_poppler(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    const bool finished = tool.waitForFinished(60000);
    EXPECT_TRUE(finished && tool.exitCode() == 0)
        << program.toStdString() << ": " << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Runs of white space become one space, so a comparison ignores how lines were wrapped and columns spaced.
inline QString collapsed(const QString& text) {
    return text.simplified();
}

struct pdf_pages {
    QStringList pages; // each page's text in reading layout
    QString page_size; // as pdfinfo names it, e.g. "612 x 792 pts (letter)"
    QString fonts;     // pdffonts' listing
};

inline pdf_pages read_pdf(const QString& path) {
    pdf_pages pdf;
    const QString info = run_poppler("pdfinfo", {path});
    const int count = QRegularExpression("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption)
                          .match(info)
                          .captured(1)
                          .toInt();
    pdf.page_size = QRegularExpression("^Page size:\\s+(.*)$", QRegularExpression::MultilineOption)
                        .match(info)
                        .captured(1);
    // pdftotext ends every page with a form feed.
    pdf.pages = run_poppler("pdftotext", {"-layout", path, "-"}).split(QLatin1Char('\f'));
    if (!pdf.pages.isEmpty() && pdf.pages.constLast().trimmed().isEmpty())
        pdf.pages.removeLast();
    EXPECT_EQ(pdf.pages.size(), count)
        << "pdfinfo and pdftotext disagree on the pages of " << path.toStdString();
    pdf.fonts = run_poppler("pdffonts", {path});
    return pdf;
}

} // namespace corvantis::testing_support
