// Save Report as PDF and Print, driven through recorded dialogs: where the file goes, what cancelling leaves,
// and how a failure is told.
#include "results/report_actions.h"

#include "dialog_recorder.h"
#include "engine/format.h"
#include "pdf_reading.h"
#include "report/report.h"
#include "sample_inputs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

using testing_support::dialog_recorder;

class report_actions : public ::testing::Test {
  protected:
    report_dialogs dialogs() {
        return {recorder_.dialogs(), [this](QWidget*, QPrinter& printer) {
                    printer_paper_ = printer.pageLayout().pageSize();
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(path("printed.pdf"));
                    return print_accepted_;
                }};
    }
    QString path(const char* name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    std::shared_ptr<const projection> shown_ = samples::shared(samples::typical);
    dialog_recorder recorder_;
    QPageSize printer_paper_;
    bool print_accepted_ = true;
};

TEST_F(report_actions, save_writes_the_report_where_the_user_chose) {
    recorder_.chosen_paths = {path("plan.pdf")};
    save_report_as_pdf(nullptr, shown_, dialogs());
    ASSERT_EQ(recorder_.file_requests.size(), 1u);
    const file_request& asked = recorder_.file_requests[0];
    EXPECT_EQ(asked.title, "Save Report as PDF");
    EXPECT_EQ(asked.default_suffix, "pdf");
    EXPECT_TRUE(
        asked.suggested.startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_TRUE(asked.suggested.endsWith(".pdf"));
    EXPECT_TRUE(recorder_.messages.empty());
    const auto pdf = testing_support::read_pdf(path("plan.pdf"));
    EXPECT_TRUE(pdf.pages.value(0).contains(QString::fromStdString(format_money(shown_->final_value))));
}

TEST_F(report_actions, nothing_is_written_or_told_when_the_file_dialog_is_cancelled) {
    save_report_as_pdf(nullptr, shown_, dialogs());
    EXPECT_EQ(recorder_.file_requests.size(), 1u);
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(report_actions, a_failed_save_is_told_naming_the_file) {
    const QString target = path("no such folder/plan.pdf");
    recorder_.chosen_paths = {target};
    save_report_as_pdf(nullptr, shown_, dialogs());
    ASSERT_EQ(recorder_.messages.size(), 1u);
    EXPECT_EQ(recorder_.messages[0].kind, message_kind::error);
    EXPECT_EQ(recorder_.messages[0].title, "Save Report as PDF");
    EXPECT_TRUE(recorder_.messages[0].text.contains(target)) << recorder_.messages[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(report_actions, cancelling_the_progress_dialog_leaves_no_file_and_no_message) {
    recorder_.chosen_paths = {path("plan.pdf")};
    report_dialogs d = dialogs();
    d.progress_delay_ms = 0;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&cancelled] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) {
                progress->cancel();
                cancelled = true;
            }
    });
    poll.start();
    save_report_as_pdf(nullptr, shown_, d);
    EXPECT_TRUE(cancelled) << "the progress dialog never showed";
    EXPECT_TRUE(recorder_.messages.empty());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(report_actions, print_draws_the_same_report_on_the_chosen_printer) {
    print_report(nullptr, shown_, dialogs());
    EXPECT_EQ(printer_paper_, default_report_page_size());
    EXPECT_TRUE(recorder_.messages.empty());
    const auto pdf = testing_support::read_pdf(path("printed.pdf"));
    EXPECT_GT(pdf.pages.size(), 1);
    EXPECT_TRUE(pdf.pages.value(0).contains("Retirement Projection"));
    EXPECT_TRUE(pdf.pages.value(0).contains(QString("Page 1 of %1").arg(pdf.pages.size())));

    print_accepted_ = false;
    QFile::remove(path("printed.pdf"));
    print_report(nullptr, shown_, dialogs());
    EXPECT_FALSE(QFile::exists(path("printed.pdf")));
}

// The real print dialog comes up over its parent and, cancelled, prints nothing.
TEST(report_print_dialog, the_real_print_dialog_can_be_cancelled) {
    QWidget parent;
    parent.show();
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            dialog->reject();
        }
    });
    poll.start();
    QPrinter printer;
    EXPECT_FALSE(native_printer_chooser()(&parent, printer));
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace corvantis
