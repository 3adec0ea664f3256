/*
 * Builds the File menu and runs its commands on the run that the shown callback gives when a
 * command is chosen, so the menu itself stores no run. Export asks for a path, then leaves the
 * writing to a background save that reports back through a callback. Saving and printing the
 * report share one paper_document, whose two functions draw it or write it to a path.
 */
#include "risk/risk_menu.h"

#include "files/risk_csv.h"
#include "paper/paper_actions.h"
#include "report/risk_report.h"
#include "ui/background_save.h"
#include "ui/menus.h"
#include "ui/status_bar.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStringList>

namespace corvantis {

namespace {

void export_csv(QWidget* window, const std::function<shown_run()>& shown, const dialog_services& dialogs,
                QAction* action) {
    const QString title = QString::fromUtf8(export_risk_title);
    const file_places& places = *dialogs.files.places;
    const QString path = dialogs.files.save(
        window, {title, QStringLiteral("CSV files (*.csv)"),
                 places.suggest(risk_csv_name(places.plan_name), QDir::homePath()), QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    // Remembered before the question below, so the path is kept even if the user then declines to
    // replace the second file.
    dialogs.files.places->remember(path);
    const auto result = shown().result;
    // The flag is true for the history method alone. When start_years comes back empty, there is
    // no second file to ask about or to name as saved.
    const risk_files files = risk_file_paths(path, result->settings.method == risk_method::history);
    // The dialog asked about the file chosen; the table of start years beside it is asked about here.
    if (!files.start_years.isEmpty() && QFileInfo::exists(files.start_years) &&
        !dialogs.files.confirm(
            window, title,
            QStringLiteral("%1 already exists in %2. Replace it?")
                .arg(QFileInfo(files.start_years).fileName(),
                     QDir::toNativeSeparators(QFileInfo(files.start_years).absolutePath()))))
        return;
    // The work holds its own pointer to the result, so a new run shown meanwhile does not free
    // what is being written.
    save_in_background(
        window, action, [result, path] { return export_risk(path, *result); },
        [=](const QString& error) {
            // The run shown may have changed during the save, so the action follows the state at
            // its end rather than being enabled outright.
            action->setEnabled(shown().result != nullptr);
            if (!error.isEmpty())
                dialogs.tell(window, message_kind::error, title, error);
            else
                show_saved(window, files.start_years.isEmpty()
                                       ? QStringList{files.percentiles}
                                       : QStringList{files.percentiles, files.start_years});
        });
}

// The run as it stands when asked for, whatever the window shows while the report is drawn.
paper_document risk_report_of(const shown_run& shown, const dialog_services& dialogs) {
    // Read once, so the suggested name and the report are given the same date even when the
    // drawing happens after midnight.
    const QDate today = QDate::currentDate();
    return {QString::fromUtf8(save_risk_report_title),
            report_name(dialogs.files.places->plan_name, today.toString(Qt::ISODate)) +
                QStringLiteral(" market risk"),
            [shown, today](QPagedPaintDevice& device, const report_progress& progress) {
                // The captured copy of shown keeps plan and result alive for as long as the
                // document can be drawn. Both are dereferenced, so neither may be null.
                return render_risk_report(device, {*shown.plan, *shown.result, shown.todays_dollars}, today,
                                          progress);
            },
            [shown, today](const QString& path, const report_progress& progress) {
                return write_risk_report_pdf(path, {*shown.plan, *shown.result, shown.todays_dollars}, today,
                                             progress);
            }};
}

} // namespace

risk_file_actions add_risk_menu(QWidget* window, std::function<shown_run()> shown,
                                const dialog_services& dialogs) {
    QMenuBar* bar = add_menu_bar(window);
    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    risk_file_actions actions;
    actions.export_csv = add_menu_action(file, QStringLiteral("&Export as CSV…"),
                                         QKeySequence(QStringLiteral("Ctrl+E")), "export_risk_action", {});
    // Connected once the action exists, because the handler passes that action on to export_csv.
    // It captures copies of shown and dialogs, which outlive this call.
    QObject::connect(actions.export_csv, &QAction::triggered, window, [=, action = actions.export_csv] {
        if (shown().result)
            export_csv(window, shown, dialogs, action);
    });
    actions.save_report =
        add_menu_action(file, QStringLiteral("Save &Report as PDF…"),
                        QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_risk_report_action", [=] {
                            // One call to shown serves both the test and the report, so the run
                            // checked is the run written.
                            if (const shown_run run = shown(); run.result)
                                save_as_pdf(window, risk_report_of(run, dialogs), dialogs);
                        });
    actions.print = add_menu_action(file, QStringLiteral("&Print…"), QKeySequence(QStringLiteral("Ctrl+P")),
                                    "print_risk_action", [=] {
                                        if (const shown_run run = shown(); run.result)
                                            print_paper(window, risk_report_of(run, dialogs), dialogs);
                                    });
    file->addSeparator();
    add_menu_action(file, QStringLiteral("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), "close_action",
                    [window] { window->close(); });
    return actions;
}

// Null actions are skipped, so a default risk_file_actions is accepted. Close is not among them
// and stays usable while no run is shown.
void enable_risk_actions(const risk_file_actions& actions, bool enabled) {
    for (QAction* action : {actions.export_csv, actions.save_report, actions.print})
        if (action)
            action->setEnabled(enabled);
}

QString risk_csv_name(const QString& plan_name) {
    return (plan_name.isEmpty() ? QString() : plan_name + ' ') + QStringLiteral("market risk.csv");
}

} // namespace corvantis
