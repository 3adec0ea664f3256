#include "ui/file_dialogs.h"

#include "ui/window_helpers.h"

#include <QFileDialog>
#include <QMessageBox>

namespace corvantis {

namespace {

QString choose(QWidget* parent, const file_request& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.suggested, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.default_suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_replace);
    // Qt's own dialog opens at 626 x 410 whatever the screen; it can be made as small as a netbook needs.
    keep_on_screen(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

file_dialogs native_file_dialogs() {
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
    };
}

} // namespace corvantis
