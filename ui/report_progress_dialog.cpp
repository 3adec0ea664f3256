/*
 * Passes page counts to a window-modal progress dialog and answers whether to go on; the callback
 * captures this, so the object must outlive it.
 */
#include "ui/report_progress_dialog.h"

namespace corvantis {

report_progress_dialog::report_progress_dialog(QWidget* parent, const QString& title, int delay_ms)
    : dialog_(QStringLiteral("Preparing the report\u2026"), QStringLiteral("Cancel"), 0, 1, parent) {
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(delay_ms);
    dialog_.setAutoReset(false);
}

std::function<bool(int, int)> report_progress_dialog::callback() {
    return [this](int done, int total) {
        dialog_.setMaximum(total);
        // For a modal dialog setValue also processes events, which lets a Cancel click through
        // between pages.
        dialog_.setValue(done);
        return !dialog_.wasCanceled();
    };
}

} // namespace corvantis
