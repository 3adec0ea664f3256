// The progress of drawing a report, page by page, for a report long enough to make the user wait.
#pragma once

#include <QProgressDialog>
#include <QString>

#include <functional>

class QWidget;

namespace corvantis {

// A report running longer than this shows a progress dialog that can cancel it.
inline constexpr int report_progress_delay_ms = 500;

// Shows itself only when the report outlasts the delay; cancelling it makes the next page report false.
class report_progress_dialog {
  public:
    report_progress_dialog(QWidget* parent, const QString& title, int delay_ms = report_progress_delay_ms);

    // What the renderer calls before the first page and after each: false once cancelled.
    std::function<bool(int done, int total)> callback();
    bool cancelled() const { return dialog_.wasCanceled(); }

  private:
    QProgressDialog dialog_;
};

} // namespace corvantis
