// The PDF report read back as a reader's tools see it: pdftotext for the words, pdfinfo for the pages.
#include "engine/format.h"
#include "figures/metrics.h"
#include "figures/target_ages.h"
#include "report/report.h"
#include "sample_projections.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

using namespace testing_samples;

const QDate report_date(2025, 3, 14);

QString run_tool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    EXPECT_TRUE(tool.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(tool.exitCode(), 0) << program.toStdString() << ": "
                                  << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

struct read_back {
    QString text;
    int pages = 0;
};

read_back read_pdf(const QString& path) {
    read_back pdf;
    pdf.text = run_tool("pdftotext", {"-layout", path, "-"});
    const QRegularExpression pages_line("^Pages:\\s+(\\d+)$", QRegularExpression::MultilineOption);
    pdf.pages = pages_line.match(run_tool("pdfinfo", {path})).captured(1).toInt();
    return pdf;
}

class report_file : public ::testing::Test {
  protected:
    QString path(const char* name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(report_file, typical_plan) {
    const projection p = compute_projection(typical_inputs());
    const QString file = path("typical.pdf");
    ASSERT_EQ(write_report_pdf(file, p, report_date), QString());
    const read_back pdf = read_pdf(file);
    std::printf("%s\npages %d\n", qPrintable(pdf.text), pdf.pages);
}

} // namespace
} // namespace corvantis

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
