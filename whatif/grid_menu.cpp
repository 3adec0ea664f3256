/*
 * Fills a window's File menu and decides when exporting, saving a report and printing may run.
 * Those three go through edited_then, which commits a half-typed entry and then either runs the
 * action or parks it together with the grid it was asked for. enable_file_actions releases or
 * drops the parked action, so it has to be called whenever the model's grid or its completeness
 * changes. The writers work from a snapshot, so the model may move on to another grid meanwhile.
 */
#include "whatif/grid_menu.h"

#include "files/grid_csv.h"
#include "paper/paper_actions.h"
#include "report/grid_report.h"
#include "ui/background_save.h"
#include "ui/format_entry.h"
#include "ui/menus.h"
#include "ui/status_bar.h"
#include "whatif/grid_model.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <utility>

namespace corvantis {

namespace {

// The grid and its cells, held while a file is written, whatever the window shows meanwhile.
struct grid_snapshot {
    std::shared_ptr<const sensitivity_grid> grid;
    grid_results results;
};

// Shares the grid and copies the cells, so a later show_grid changes neither. Needs a complete
// model, because results() puts an empty message where a cell is not computed.
grid_snapshot snapshot_of(const grid_model* model) {
    return {model->shared_grid(), model->results()};
}

void export_csv(QWidget* window, const grid_model* model, const dialog_services& dialogs, QAction* action) {
    const QString title = QString::fromUtf8(export_grid_title);
    const file_places& places = *dialogs.files.places;
    const QString path = dialogs.files.save(
        window,
        {title, QStringLiteral("CSV files (*.csv)"),
         places.suggest(grid_csv_name(places.plan_name, model->grid()->request().figure), QDir::homePath()),
         QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    dialogs.files.places->remember(path);
    // Taken only once a path is chosen, so a cancelled dialog copies nothing. The writer holds it
    // by shared pointer, so copying the function copies no cells.
    auto held = std::make_shared<grid_snapshot>(snapshot_of(model));
    save_in_background(
        window, action, [held, path] { return export_grid(path, *held->grid, held->results.cells); },
        [=](const QString& error) {
            // Asked of the model rather than set to true: an unfinished grid may have replaced the
            // exported one during the write.
            action->setEnabled(model->complete());
            if (!error.isEmpty())
                dialogs.tell(window, message_kind::error, title, error);
            else
                show_saved(window, {path});
        });
}

// The grid as it stands when asked for, whatever the window shows while the report is drawn.
paper_document grid_report_of(const grid_model* model, const dialog_services& dialogs) {
    // Read once, so the name and the pages carry the same day even if midnight passes before they
    // are drawn.
    const QDate today = QDate::currentDate();
    auto held = std::make_shared<const grid_snapshot>(snapshot_of(model));
    return {QString::fromUtf8(save_grid_report_title),
            report_name(dialogs.files.places->plan_name, today.toString(Qt::ISODate)) +
                QStringLiteral(" grid"),
            [held, today](QPagedPaintDevice& device, const report_progress& progress) {
                return render_grid_report(device, *held->grid, held->results, today, progress);
            },
            [held, today](const QString& path, const report_progress& progress) {
                return write_grid_report_pdf(path, *held->grid, held->results, today, progress);
            }};
}

// The edit in progress is taken first, as leaving its box would; a grid it changes is waited for.
std::function<void()> edited_then(QWidget* window, const grid_model* model,
                                  const std::shared_ptr<waiting_action>& waiting, std::function<void()> act) {
    return [=] {
        // Committing the entry can replace the grid, so completeness is judged only afterwards.
        // Parking overwrites an action parked earlier, so the latest request wins; without a grid
        // the request is dropped.
        finish_editing(window);
        if (model->complete())
            act();
        else if (model->grid())
            *waiting = {model->shared_grid(), act};
    };
}

} // namespace

// The handlers keep window and model as bare pointers, so both must outlive the actions; dialogs
// is copied into them.
grid_file_actions add_grid_menu(QWidget* window, const grid_model* model, const dialog_services& dialogs) {
    QMenuBar* bar = add_menu_bar(window);
    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    grid_file_actions actions;
    // Made before the entries, since each handler gets its own copy of this pointer and must share
    // one slot with the returned struct.
    actions.waiting = std::make_shared<waiting_action>();
    const auto then = [&](std::function<void()> act) {
        return edited_then(window, model, actions.waiting, std::move(act));
    };
    actions.export_csv = add_menu_action(file, QStringLiteral("&Export Grid as CSV…"),
                                         QKeySequence(QStringLiteral("Ctrl+E")), "export_grid_action", {});
    // Connected separately because the handler needs the action itself, which exists only once
    // add_menu_action has returned.
    QObject::connect(actions.export_csv, &QAction::triggered, window,
                     then([=, action = actions.export_csv] { export_csv(window, model, dialogs, action); }));
    actions.save_report =
        add_menu_action(file, QStringLiteral("Save Grid &Report as PDF…"),
                        QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_grid_report_action",
                        then([=] { save_as_pdf(window, grid_report_of(model, dialogs), dialogs); }));
    actions.print = add_menu_action(
        file, QStringLiteral("&Print…"), QKeySequence(QStringLiteral("Ctrl+P")), "print_grid_action",
        then([=] { print_paper(window, grid_report_of(model, dialogs), dialogs); }));
    file->addSeparator();
    // Not part of the returned struct, so enable_file_actions leaves Close enabled while a grid is
    // computed.
    add_menu_action(file, QStringLiteral("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), "close_action",
                    [window] { window->close(); });
    return actions;
}

void enable_file_actions(const grid_file_actions& actions, const grid_model& model) {
    for (QAction* action : {actions.export_csv, actions.save_report, actions.print})
        action->setEnabled(model.complete());
    waiting_action& waiting = *actions.waiting;
    // Keeps waiting only while the parked grid is still shown and unfinished. If grid A is parked
    // and B is now shown, the pointers differ and the action is discarded below without running.
    if (!waiting.act || (waiting.grid == model.shared_grid() && !model.complete()))
        return;
    // The slot is emptied before the action runs, so a nested call during it finds nothing to run
    // a second time.
    const waiting_action due = std::exchange(waiting, {});
    if (due.grid == model.shared_grid())
        due.act();
}

QString grid_csv_name(const QString& plan_name, plan_figure figure) {
    return named_for_plan(plan_name,
                          QStringLiteral("sensitivity %1.csv").arg(QString::fromUtf8(facts_of(figure).key)));
}

} // namespace corvantis
