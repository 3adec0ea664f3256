#include "results/csv_export_action.h"

#include "files/csv_export.h"
#include "ui/status_bar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

namespace corvantis {

namespace {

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

} // namespace corvantis
