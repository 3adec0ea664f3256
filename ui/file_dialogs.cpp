/*
 * Backs the dialog seams with Qt's modal dialogs and builds the names and folders offered in them.
 * Opening and saving share choose, where the mode decides whether the file must already exist.
 * Cancelling comes back as an empty path, false or save_answer::cancel, so callers need no Qt
 * result codes. A folder stored by file_places::remember is what suggest then prefers to its
 * fallback.
 */
#include "ui/file_dialogs.h"

#include "figures/product_names.h"
#include "ui/window_helpers.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>

namespace corvantis {

namespace {

QString choose(QWidget* parent, const file_request& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.suggested, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.default_suffix);
    // Qt's option is the negative of the request's flag: confirm_replace true leaves Qt's own
    // overwrite question on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_replace);
    // Qt's own dialog opens at 626 x 410 whatever the screen; it can be made as small as a netbook needs.
    keep_on_screen(&dialog);
    // The list is checked as well as the result, because constFirst needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

file_dialogs native_file_dialogs() {
    // Filled by position, so the order must match the struct: open, save, confirm, ask_save. The
    // last member, places, takes its default, a new file_places for each call, which copies of the
    // result then share.
    return {
        [](QWidget* parent, const file_request& request) {
            return choose(parent, request, QFileDialog::AcceptOpen);
        },
        [](QWidget* parent, const file_request& request) {
            return choose(parent, request, QFileDialog::AcceptSave);
        },
        [](QWidget* parent, const QString& title, const QString& text) {
            return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) == QMessageBox::Yes;
        },
        [](QWidget* parent, const QString& text) {
            QMessageBox box(QMessageBox::Warning, QString::fromUtf8(save_changes_title), text,
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
            // A message box presses a button on its mnemonic letter alone: S saves, D discards.
            box.button(QMessageBox::Save)->setText(QStringLiteral("&Save"));
            box.button(QMessageBox::Discard)->setText(QStringLiteral("&Discard"));
            box.setDefaultButton(QMessageBox::Save);
            // Escape or closing the box counts as Cancel, which the default case below returns.
            box.setEscapeButton(QMessageBox::Cancel);
            switch (box.exec()) {
            case QMessageBox::Save:
                return save_answer::save;
            case QMessageBox::Discard:
                return save_answer::discard;
            default:
                return save_answer::cancel;
            }
        },
    };
}

printer_setup native_print_dialog() {
    return [](QWidget* parent, QPrinter& printer) {
        // The dialog works on the caller's own printer, so the accepted settings are in it when
        // this returns true.
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
}

QString named_for_plan(const QString& plan_name, const QString& what) {
    return plan_name.isEmpty() ? what : plan_name + QLatin1Char(' ') + what;
}

// QDir::filePath joins relative names only; an absolute name would come back unchanged, whatever
// the folder.
QString file_places::suggest(const QString& name, const QString& fallback_folder) const {
    return QDir(folder.isEmpty() ? fallback_folder : folder).filePath(name);
}

// The empty path of a cancelled dialog leaves the earlier folder in place.
void file_places::remember(const QString& chosen_path) {
    if (!chosen_path.isEmpty())
        folder = QFileInfo(chosen_path).absolutePath();
}

QString plan_file_name(const QString& plan_name) {
    return (plan_name.isEmpty() ? QStringLiteral("plan") : plan_name) + QStringLiteral(".corvantis");
}

QString schedules_file_name(const QString& plan_name) {
    return (plan_name.isEmpty() ? QStringLiteral("schedules") : plan_name) + QStringLiteral(".csv");
}

// Both markers are filled in one pass, so a plan name that itself contains "%2" is kept as it is.
QString report_name(const QString& plan_name, const QString& iso_date) {
    return plan_name.isEmpty() ? QStringLiteral("%1 %2").arg(QLatin1String(report_title), iso_date)
                               : QStringLiteral("%1 report %2").arg(plan_name, iso_date);
}

} // namespace corvantis
