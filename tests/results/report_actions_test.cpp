// Save Report as PDF and Print, driven through injected dialogs: where the file goes, what cancelling leaves,
// and how a failure is told.
#include "results/report_actions.h"

#include "engine/format.h"
#include "file_faults.h"
#include "pdf_reading.h"
#include "report/report.h"
#include "sample_inputs.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace corvantis {
namespace {

// One error as it would have been shown to the user.
struct told {
    QString title;
    QString text;
};

// Answers the dialogs at once and keeps what they were given, so the actions run from start to end
// with nobody at the screen.
class report_actions : public ::testing::Test {
  protected:
    // An empty answer stands for a cancelled file dialog. The functions capture this, so the
    // dialogs must not be used after the fixture is gone.
    report_dialogs dialogs(const QString& answer) {
        report_dialogs d;
        // The answer is captured by value: the parameter may refer to a temporary, which is gone
        // by the time the dialog is asked.
        d.ask_pdf_path = [this, answer](QWidget*, const QString& suggested) {
            suggested_.push_back(suggested);
            return answer;
        };
        // Notes the paper and document name as the action set them, before changing anything.
        // Printing is then turned into a PDF in the test's folder, so no real printer is needed.
        d.ask_printer = [this](QWidget*, QPrinter& printer) {
            printer_paper_ = printer.pageLayout().pageSize();
            printer_doc_name_ = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path("printed.pdf"));
            return print_accepted_;
        };
        d.show_error = [this](QWidget*, const QString& title, const QString& text) {
            errors_.push_back({title, text});
        };
        return d;
    }
    QString path(const char* name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    std::shared_ptr<const projection> shown_ = samples::shared(samples::typical);
    std::vector<QString> suggested_;
    std::vector<told> errors_;
    QPageSize printer_paper_;
    QString printer_doc_name_;
    // Read when the printer dialog is asked, so a test can change it between two calls.
    bool print_accepted_ = true;
};

TEST_F(report_actions, save_writes_the_report_where_the_user_chose) {
    // The file is read straight afterwards, so the call must not return before the report is
    // written.
    save_report_as_pdf(nullptr, shown_, dialogs(path("plan.pdf")));
    ASSERT_EQ(suggested_.size(), 1u);
    EXPECT_TRUE(
        suggested_[0].startsWith(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    EXPECT_TRUE(suggested_[0].endsWith(".pdf"));
    EXPECT_TRUE(errors_.empty());
    const auto pdf = testing_support::read_pdf(path("plan.pdf"));
    // The final value of this projection shows that the file holds the plan on show.
    EXPECT_TRUE(pdf.pages.value(0).contains(QString::fromStdString(format_money(shown_->final_value))));
}

TEST_F(report_actions, nothing_is_written_or_told_when_the_file_dialog_is_cancelled) {
    save_report_as_pdf(nullptr, shown_, dialogs(QString()));
    EXPECT_EQ(suggested_.size(), 1u);
    EXPECT_TRUE(errors_.empty());
    // The folder starts empty, so anything found here would come from the cancelled save.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(report_actions, a_failed_save_is_told_naming_the_file) {
    const QString target = path("no such folder/plan.pdf");
    save_report_as_pdf(nullptr, shown_, dialogs(target));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].title, "Save Report as PDF");
    EXPECT_TRUE(errors_[0].text.contains(target)) << errors_[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

// A disk that fills while the report goes out: the box names the file and the system's reason, and the
// report saved before stays as it was.
TEST_F(report_actions, a_save_that_stops_part_way_is_told_and_keeps_the_older_report) {
    const QString target = path("plan.pdf");
    {
        QFile older(target);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older report");
    }
    {
        // Held for the save alone, so that reading the old file back is not affected.
        const testing_support::file_size_limit limit(4096);
        save_report_as_pdf(nullptr, shown_, dialogs(target));
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].text, "Could not save \"" + target + "\": File too large.");
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an older report");
}

TEST_F(report_actions, cancelling_the_progress_dialog_leaves_no_file_and_no_message) {
    report_dialogs d = dialogs(path("plan.pdf"));
    // Without a delay the progress dialog appears even when the report is quickly drawn.
    d.progress_delay_ms = 0;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(1);
    // The test has no pointer to the progress dialog, so a timer looks for a visible one among the
    // top-level windows while the save is running. It can fire only because the save lets events
    // through.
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
    // write_report_pdf returns a text on cancelling too, but the user asked for that, so no error
    // may be shown.
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

TEST_F(report_actions, print_draws_the_same_report_on_the_chosen_printer) {
    print_report(nullptr, shown_, dialogs(QString()));
    // The paper was noted before the printer dialog changed anything, so it is the action's own
    // choice.
    EXPECT_EQ(printer_paper_, default_report_page_size());
    EXPECT_TRUE(errors_.empty());
    const auto pdf = testing_support::read_pdf(path("printed.pdf"));
    EXPECT_GT(pdf.pages.size(), 1);
    EXPECT_TRUE(pdf.pages.value(0).contains("Retirement Projection"));
    EXPECT_TRUE(pdf.pages.value(0).contains(QString("Page 1 of %1").arg(pdf.pages.size())));

    print_accepted_ = false;
    // The first print's file is removed, so one found afterwards could only come from the refused
    // print.
    QFile::remove(path("printed.pdf"));
    print_report(nullptr, shown_, dialogs(QString()));
    EXPECT_FALSE(QFile::exists(path("printed.pdf")));
}

// Both start from the plan's name and the last folder used; a file chosen becomes the last folder.
TEST_F(report_actions, names_come_from_the_plan_and_the_dialog_starts_in_the_last_folder) {
    // The names carry today's date in ISO form, as in "myplan report 2025-03-14".
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    report_dialogs d = dialogs(path("chosen.pdf"));
    // The places are reached through a pointer, so what the action stores there can be read here
    // after the call.
    d.places->plan_name = "myplan";
    d.places->folder = path("earlier");
    save_report_as_pdf(nullptr, shown_, d);
    ASSERT_EQ(suggested_.size(), 1u);
    EXPECT_EQ(suggested_[0], path("earlier/myplan report ") + today + ".pdf");
    // The chosen file lies directly in the test's folder, which replaces "earlier".
    EXPECT_EQ(d.places->folder, dir_.path());

    // Set back so that the next check shows what printing does and not what the save left behind.
    d.places->folder = path("earlier");
    print_report(nullptr, shown_, d);
    EXPECT_EQ(printer_doc_name_, "myplan report " + today);
    EXPECT_EQ(d.places->folder, dir_.path()) << "printing to a file remembers its folder";

    // With no plan name the document is called after the report itself.
    d.places->plan_name.clear();
    print_report(nullptr, shown_, d);
    EXPECT_EQ(printer_doc_name_, "Retirement Projection " + today);
}

// The real file dialog comes up over its parent and, cancelled, gives no path.
TEST(report_dialog, the_real_file_dialog_can_be_cancelled) {
    QWidget parent;
    parent.show();
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    // ask_pdf_path does not return until the dialog closes, so the timer has to close it from
    // inside the dialog's event loop. Ticks that come before the dialog is up find no modal file
    // dialog and do nothing.
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->reject();
        }
    });
    poll.start();
    // The path is merely suggested; as the dialog is rejected, nothing is written there.
    EXPECT_EQ(modal_report_dialogs().ask_pdf_path(&parent, QDir::temp().filePath("x.pdf")), QString());
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace corvantis
