/*
 * Builds the window that computes a plan over ranges of its fields, and keeps its pieces in step.
 * A change of the controls goes to apply_controls, which reads their texts into a grid request or
 * a refusal. A request becomes a grid that the model shows and the runner computes, and finished
 * cells come back by signal, in batches, to the model, table, counter and key. Opening a cell
 * computes its plan afresh from the cell's texts. The handlers share one grid_window_parts, whose
 * pointers must be set before apply_controls first runs.
 */
#include "whatif/grid_window.h"

#include "engine/calculation.h"
#include "engine/format.h"
#include "engine/validation.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"
#include "ui/grid.h"
#include "ui/input_check.h"
#include "ui/scrolled_content.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "ui/window_order.h"
#include "whatif/grid_controls.h"
#include "whatif/grid_legend.h"
#include "whatif/grid_menu.h"
#include "whatif/grid_runner.h"
#include "whatif/grid_table.h"
#include "whatif/neighbour_results.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVariant>

#include <array>
#include <optional>

// Lets a QVariant carry control_texts, as the settings property below needs; the macro specialises
// a Qt template, so it must stand outside the namespace.
Q_DECLARE_METATYPE(corvantis::control_texts)

namespace corvantis {

namespace {

// Limits only the size asked for at opening: content that wants 1300 by 700 asks for 1100 by 700,
// and the rest is reached by scrolling.
constexpr window_size largest_designed{1100, 760};
// Rows of the content's layout: the header has row 0, and rows 1 to 4 are left to the controls
// before the caption at 5.
constexpr int controls_row = 1;
constexpr int caption_row = 5;
constexpr int table_row = 6;
constexpr int legend_row = 7;
constexpr int hint_row = 8;

constexpr const char* open_hint = "Arrow keys, Home and End move the cell cursor; Enter or a double-click "
                                  "opens that cell's plan in a results "
                                  "window.";

QString grouped(std::size_t n) {
    return QString::fromStdString(format_grouped(static_cast<std::int64_t>(n)));
}

// The request must have a column axis, since columns is dereferenced without a check.
QString caption_of(const grid_request& request) {
    QString text = QStringLiteral("%1: rows %2, columns %3")
                       .arg(QString::fromUtf8(facts_of(request.figure).label),
                            QString::fromStdString(axis_label(request.rows.field)),
                            QString::fromStdString(axis_label(request.columns->field)));
    // Years are the same in any money: only a money figure says which.
    if (request.inflation_percent && facts_of(request.figure).unit == figure_unit::money)
        text +=
            QStringLiteral(", ") + QString::fromStdString(todays_dollars_phrase(*request.inflation_percent));
    return text;
}

} // namespace

namespace {

// The settings a Sensitivity window last showed, kept by the top window of the run, so that the next one
// opens with them; a property rather than an object, so the top window owns nothing more.
constexpr const char* settings_property = "corvantis_sensitivity_settings";

// The property is invalid until a window of this family has applied its controls once; that case
// gives nullopt, and the controls keep the values they were built with.
std::optional<control_texts> last_settings(QWidget* window) {
    const QVariant kept = family_root(window)->property(settings_property);
    return kept.isValid() ? std::optional(kept.value<control_texts>()) : std::nullopt;
}

// Sets a dynamic property on the family's root, so the windows of one family share a single memory
// and the last one to apply its controls wins.
void remember_settings(QWidget* window, const control_texts& texts) {
    family_root(window)->setProperty(settings_property, QVariant::fromValue(texts));
}

} // namespace

// What the window's handlers share; a child of the window, so it lives exactly as long.
struct grid_window_parts : QObject {
    // Also the context object of the runner's and table's connections, so Qt drops them with it
    // and their lambdas cannot run on a deleted parts.
    explicit grid_window_parts(QWidget* owner) : QObject(owner), window(owner) {}

    QWidget* window;
    grid_services services;
    // A copy of the plan the window was opened on; opened cells are titled by their differences
    // from it, whatever the form holds by then.
    projection_inputs centre;
    plan_texts base;
    grid_controls controls;
    // The texts last applied, refused ones included; apply_controls compares against them to leave
    // an unchanged grid running.
    control_texts shown;
    grid_model* model = nullptr;
    grid_table* table = nullptr;
    grid_runner* runner = nullptr;
    QLabel* caption = nullptr;
    QLabel* progress = nullptr;
    grid_legend legend;
    grid_file_actions files;
};

namespace {

// Needs a grid in the model, whose request it reads, so show_no_grid sets its texts itself.
void show_progress(grid_window_parts& parts) {
    const grid_model& model = *parts.model;
    const bool done = model.complete();
    parts.progress->setText(
        done ? QStringLiteral("All %1 cells computed.")
                   .arg(grouped(model.rowCount() * std::size_t(model.columnCount())))
             : QStringLiteral("Computing: %1 of %2 cells.")
                   .arg(grouped(model.finished_count()), grouped(model.grid()->cell_count())));
    // A low above the high means that there is no range to show, and both ends of the key then get
    // a dash.
    const bool any = model.low() <= model.high();
    const plan_figure figure = model.grid()->request().figure;
    const QString none = QStringLiteral("\u2014");
    show_range(parts.legend, any ? QString::fromStdString(grid_figure_text(figure, model.low())) : none,
               any ? QString::fromStdString(grid_figure_text(figure, model.high())) : none);
    enable_file_actions(parts.files, model);
}

void take_results(grid_window_parts& parts, const std::vector<finished_cell>& batch) {
    // The model takes the batch first, because the column widths, counter and key are all worked
    // out from what it holds.
    parts.model->take(batch);
    parts.table->fit_columns();
    show_progress(parts);
}

void show_no_grid(grid_window_parts& parts, const std::string& refusal) {
    parts.controls.refusal->setText(QString::fromStdString(refusal));
    parts.controls.refusal->show();
    // Cleared before the headings are fitted and the file actions set, as both work from the
    // model's present state.
    parts.model->clear();
    parts.table->fit_headings();
    parts.caption->setText(QStringLiteral("No grid: change the controls above."));
    parts.progress->clear();
    // No grid, no range: the key does not keep the ends of the grid that was.
    show_range(parts.legend, {}, {});
    enable_file_actions(parts.files, *parts.model);
}

void show_grid(grid_window_parts& parts, grid_request request) {
    parts.controls.refusal->hide();
    // One constant grid is handed by shared pointer to the model and the runner, so neither
    // depends on the other to keep it.
    auto grid = std::make_shared<const sensitivity_grid>(std::move(request));
    parts.caption->setText(caption_of(grid->request()));
    parts.model->show_grid(grid);
    parts.table->fit_headings();
    // A negative own row or column means that the centre plan is not on that axis; the cursor then
    // starts at 0 there.
    const int row = std::max(parts.model->own_row(), 0);
    const int column = std::max(parts.model->own_column(), 0);
    parts.table->setCurrentIndex(parts.model->index(row, column));
    // Shown before the runner starts, so the counter and key describe the new grid before its
    // first batch comes.
    show_progress(parts);
    // The local pointer is moved away here, so this stays the last use of it.
    parts.runner->start(std::move(grid));
}

// Shows the grid the controls now describe, or why they describe none; the grid in flight is dropped.
void apply_controls(grid_window_parts& parts) {
    const control_texts texts = control_texts_of(parts.controls);
    // The same texts with a grid on show change nothing, and returning here lets a running
    // computation go on. Without a grid they are read again, which also lets the very first call
    // through.
    if (texts == parts.shown && parts.model->grid())
        return;
    parts.shown = texts;
    // Stored before the texts are read, so a refused entry also comes back in the next window.
    remember_settings(parts.window, texts);
    // Cancelled before either branch changes the model, so the runner is not left working on a
    // grid that is no longer shown.
    parts.runner->cancel();
    auto outcome = read_controls(texts, parts.base);
    if (auto* refusal = std::get_if<std::string>(&outcome))
        show_no_grid(parts, *refusal);
    else
        show_grid(parts, std::get<grid_request>(std::move(outcome)));
    // A refusal, or a caption wrapped to a second line, takes room the window makes where the screen has it.
    grow_to_content(parts.window);
}

// As Calculate would with the cell's texts typed into the form.
void open_cell(grid_window_parts& parts, int row, int column) {
    const sensitivity_grid* grid = parts.model->grid();
    if (!grid)
        return;
    const plan_texts texts =
        grid->cell_texts(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
    // The reader and the lambda below refer to the local texts, so neither may be kept beyond this
    // function.
    const field_text_reader reader = [&texts](form_field field) {
        return texts.fields[static_cast<std::size_t>(field)];
    };
    auto outcome = run_calculation(reader, [&texts] { return texts.do_not_derisk; });
    if (auto* message = std::get_if<std::string>(&outcome)) {
        parts.services.dialogs.tell(parts.window, message_kind::error, QString::fromUtf8(input_error_title),
                                    describe_input_error(*message, reader).text);
        return;
    }
    // Named in the order the grid reads its axes: the row's field, then the column's.
    const grid_request& request = grid->request();
    // The order matters: these fields lead the list of differences in the title of the window that
    // opens.
    const std::array axes{request.rows.field, request.columns->field};
    open_neighbour_results(parts.services.open_results, parts.window,
                           std::get<std::shared_ptr<const projection>>(std::move(outcome)), parts.centre,
                           axes);
}

QLabel* build_texts(grid_window_parts& parts, QWidget* content, QGridLayout* grid) {
    QLabel* header =
        make_label(content, "grid_header", QString::fromUtf8(grid_window_title), theme::title_font());
    place(grid, header, {0, 0, 1, 8}, pad(0, 10, 0, 5));
    // A long caption (in today's dollars) takes a second line rather than widen the controls above it.
    parts.caption =
        make_wrapped_label(content, "grid_caption", {}, theme::helvetica(12, theme::font_style::bold));
    parts.progress = make_label(content, "grid_progress", {}, theme::table_font());
    // The caption takes columns 0 to 4 of the eight and the counter 5 to 7; only the caption
    // stretches.
    place(grid, parts.caption, {caption_row, 0, 1, 5}, pad(8, 8, 8, 4), stretch::horizontal,
          Qt::AlignLeft | Qt::AlignVCenter);
    place(grid, parts.progress, {caption_row, 5, 1, 3}, pad(8, 8, 8, 4), stretch::none,
          Qt::AlignRight | Qt::AlignVCenter);
    parts.legend = build_grid_legend(content);
    place(grid, parts.legend.panel, {legend_row, 0, 1, 8}, pad(8, 6), stretch::horizontal, Qt::AlignLeft);
    QLabel* hint = make_label(content, "grid_hint", QString::fromUtf8(open_hint),
                              theme::helvetica(10, theme::font_style::italic));
    place(grid, hint, {hint_row, 0, 1, 8}, pad(8, 2, 8, 10), stretch::none, Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

} // namespace

QWidget* open_sensitivity_grid(QWidget* parent, const projection_inputs& centre,
                               const grid_services& services) {
    QWidget* window = make_window(parent, "sensitivity_window",
                                  numbered_title(QString::fromUtf8(grid_window_title), window_number(parent)),
                                  theme::window_bg);
    auto* parts = new grid_window_parts(window);
    parts->services = services;
    parts->centre = centre;
    // The centre as texts, against which read_controls reads the controls each time.
    parts->base = plan_texts_of(centre);
    QWidget* content = add_scrolled_content(window);
    QGridLayout* grid = make_grid(content);
    parts->controls = build_grid_controls(content, grid, controls_row, centre);
    build_texts(*parts, content, grid);
    parts->model = new grid_model(window);
    parts->table = new grid_table(content, parts->model);
    place(grid, parts->table, {table_row, 0, 1, 8}, pad(8, 4), stretch::both);
    grid->setRowStretch(table_row, 1);
    grid->setColumnStretch(1, 1);
    parts->runner = new grid_runner(parts);
    QObject::connect(parts->runner, &grid_runner::cells_ready, parts,
                     [parts](const std::vector<finished_cell>& batch) { take_results(*parts, batch); });
    QObject::connect(parts->table, &grid_table::open_requested, parts,
                     [parts](int row, int column) { open_cell(*parts, row, column); });
    // By now the model, table and runner exist, which apply_controls needs whenever a control
    // changes.
    on_controls_changed(parts->controls, centre, window, [parts] { apply_controls(*parts); });
    parts->files = add_grid_menu(window, parts->model, services.dialogs);
    add_status_bar(window);
    // Put into the controls before the first grid is made, so that the grid starts from them and
    // not from the defaults.
    if (const std::optional<control_texts> last = last_settings(window))
        show_texts(parts->controls, *last);
    // Run before the size is measured, so that a refusal or a long caption counts in it.
    apply_controls(*parts);

    const QSize wanted = unscrolled_size(window, content_size::requested);
    open_at_content_size(window,
                         {std::min(wanted.width(), largest_designed.width),
                          std::min(wanted.height(), largest_designed.height)},
                         placement::centred);
    window->show();
    return window;
}

} // namespace corvantis
