#include "results/results_menu.h"

#include "files/csv_export.h"
#include "results/report_actions.h"
#include "results/status_bar.h"
#include "ui/menus.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

namespace corvantis {

namespace {

// The report asks for its file and tells its failures through the window's own seams; the printer is chosen
// in the toolkit's print dialog.
report_dialogs report_dialogs_of(const dialog_services& dialogs) {
    report_dialogs out = modal_report_dialogs();
    out.places = dialogs.files.places;
    out.ask_pdf_path = [save = dialogs.files.save](QWidget* parent, const QString& suggested) {
        return save(parent, {QStringLiteral("Save Report as PDF"), QStringLiteral("PDF documents (*.pdf)"),
                             suggested, QStringLiteral("pdf")});
    };
    out.show_error = [tell = dialogs.tell](QWidget* parent, const QString& title, const QString& text) {
        tell(parent, message_kind::error, title, text);
    };
    return out;
}

QString names_of(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names.join(QStringLiteral(" and "));
}

} // namespace

void export_schedules_as_csv(QWidget* window, std::shared_ptr<const projection> shown,
                             const dialog_services& dialogs, QAction* action) {
    const QString title = QString::fromUtf8(export_csv_title);
    // The two files written are not the name chosen, so this asks about them itself instead of the dialog.
    const file_places& places = *dialogs.files.places;
    const QString chosen =
        dialogs.files.save(window, {title, QStringLiteral("CSV files (*.csv)"),
                                    places.suggest(schedules_file_name(places.plan_name), QDir::homePath()),
                                    QStringLiteral("csv"), false});
    if (chosen.isEmpty())
        return;
    dialogs.files.places->remember(chosen);
    const schedule_files files = schedule_file_paths(chosen);
    QStringList existing;
    for (const QString& path : {files.max, files.desired})
        if (QFileInfo::exists(path))
            existing << path;
    if (!existing.isEmpty() &&
        !dialogs.files.confirm(window, title,
                               QStringLiteral("%1 already %2 in %3. Replace %4?")
                                   .arg(names_of(existing), existing.size() == 1 ? "exists" : "exist",
                                        QDir::toNativeSeparators(QFileInfo(existing.front()).absolutePath()),
                                        existing.size() == 1 ? "it" : "them")))
        return;

    auto error = std::make_shared<QString>();
    QThread* worker = QThread::create([shown, chosen, error] { *error = export_schedules(chosen, *shown); });
    action->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A window closed meanwhile drops its own part; the cursor and the thread are put back all the same.
    QObject::connect(worker, &QThread::finished, qApp, [] { QApplication::restoreOverrideCursor(); });
    QObject::connect(worker, &QThread::finished, window, [=] {
        action->setEnabled(true);
        if (!error->isEmpty()) {
            dialogs.tell(window, message_kind::error, title, *error);
            return;
        }
        // Success is told without interrupting: only a failure stops the user with a box.
        show_status(window, QStringLiteral("Saved %1 in %2.")
                                .arg(names_of({files.max, files.desired}),
                                     QDir::toNativeSeparators(QFileInfo(files.max).absolutePath())));
    });
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Quitting while the files are written waits for them, so that no temporary file is left behind.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, worker, [worker] { worker->wait(); });
    worker->start();
}

QMenuBar* add_results_menu(QWidget* window, std::shared_ptr<const projection> shown,
                           const dialog_services& dialogs) {
    QMenuBar* bar = add_menu_bar(window);
    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    QAction* export_csv = add_menu_action(file, QStringLiteral("&Export Schedules as CSV…"),
                                          QKeySequence(QStringLiteral("Ctrl+E")), "export_csv_action", {});
    QObject::connect(export_csv, &QAction::triggered, window,
                     [=] { export_schedules_as_csv(window, shown, dialogs, export_csv); });
    const report_dialogs report = report_dialogs_of(dialogs);
    add_menu_action(file, QStringLiteral("Save &Report as PDF…"),
                    QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_report_action",
                    [=] { save_report_as_pdf(window, shown, report); });
    add_menu_action(file, QStringLiteral("&Print…"), QKeySequence(QStringLiteral("Ctrl+P")), "print_action",
                    [=] { print_report(window, shown, report); });
    file->addSeparator();
    add_menu_action(file, QStringLiteral("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), "close_action",
                    [window] { window->close(); });
    return bar;
}

} // namespace corvantis
