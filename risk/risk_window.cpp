/*
 * Builds the window that runs a plan against many markets and keeps its charts, table and texts in
 * step with the controls. A change passes through apply_controls, which refuses the texts, redraws
 * the shown run in the other money, or starts the runner; a finished run comes back to
 * take_result, and show_result spreads it over the widgets. The handlers share one
 * risk_window_parts, whose result is null after a refusal and may hold the previous run while the
 * next computes. open_market_risk needs the controls, result widgets, runner and menu in place
 * before its first apply_controls, since that call uses them.
 */
#include "risk/risk_window.h"

#include "engine/format.h"
#include "figures/market_risk_text.h"
#include "risk/risk_canvas.h"
#include "risk/risk_controls.h"
#include "risk/risk_menu.h"
#include "risk/risk_runner.h"
#include "risk/risk_texts.h"
#include "risk/start_year_table.h"
#include "ui/accessibility.h"
#include "ui/grid.h"
#include "ui/scrolled_content.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "ui/window_order.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace corvantis {

namespace {

// Upper bound on the size asked for at opening; larger content is left to the scrolled area.
constexpr window_size largest_designed{1100, 900};
constexpr int panel_width = 250;
constexpr const char* fan_caption = "Balance by age";
constexpr const char* failures_caption = "When it runs out";

// Rows of the outer grid from the top: controls_row is 1, so headline_row is 1 + 6 = 7, fan_row 8
// and end_row 13. A change in the number of control rows must change the 6 as well, or the
// headline would share a row with them.
enum content_row {
    header_row,
    controls_row, // five rows of controls and the refusal under them
    headline_row = controls_row + 6,
    fan_row,
    failures_caption_row,
    failures_row,
    table_caption_row,
    table_row,
    end_row
};

QLabel* caption(QWidget* parent, const char* name, const char* text) {
    return make_label(parent, QString::fromUtf8(name), QString::fromUtf8(text),
                      theme::helvetica(12, theme::font_style::bold));
}

// A text beside a chart, read at the chart's cursor.
QLabel* side_panel(QWidget* parent, const char* name, const std::string& hint) {
    QLabel* panel =
        make_label(parent, QString::fromUtf8(name), QString::fromStdString(hint), theme::table_font());
    panel->setWordWrap(true);
    // Fixed, so that a longer or shorter reading wraps within 250 and does not shift the layout
    // beside it.
    panel->setFixedWidth(panel_width);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return panel;
}

QWidget* chart_with_panel(QWidget* parent, risk_canvas* canvas, QLabel* panel) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(canvas, 0, Qt::AlignTop);
    line->addWidget(panel, 0, Qt::AlignTop);
    // Takes the spare width, so that canvas and panel stay together at the left.
    line->addStretch(1);
    return row;
}

} // namespace

// What the window's handlers share; a child of the window, so it lives exactly as long.
struct risk_window_parts : QObject {
    explicit risk_window_parts(QWidget* owner) : QObject(owner), window(owner) {}

    QWidget* window;
    std::shared_ptr<const projection> plan;
    risk_controls controls;
    // The texts last applied, refused ones included; empty until the first apply_controls.
    std::optional<risk_control_texts> applied;
    risk_runner* runner = nullptr;
    std::shared_ptr<const risk_result> result; // the run shown
    // True from the start of a run until take_result or a refusal; meanwhile result may still be
    // the previous run.
    bool computing = false;
    QWidget* headline = nullptr; // one text for screen readers: the two labels within
    QLabel* success = nullptr;
    QLabel* details = nullptr;
    QLabel* progress = nullptr;
    QWidget* results = nullptr; // everything below the headline, hidden while the controls describe no run
    risk_canvas* fan = nullptr;
    QLabel* fan_panel = nullptr;
    risk_canvas* failures = nullptr;
    QLabel* failures_panel = nullptr;
    QWidget* table_part = nullptr;
    start_year_model* rows = nullptr;
    start_year_table* table = nullptr;
    risk_file_actions files;
};

namespace {

// False until controls have been applied.
bool in_todays_dollars(const risk_window_parts& parts) {
    return parts.applied && parts.applied->todays_dollars;
}

// Puts both cursors and both panels on one age, whichever chart was used. moved is the canvas the
// user worked, or null when a result is being shown, in which case nothing is announced.
void show_cursor(risk_window_parts& parts, std::int64_t age, risk_canvas* moved) {
    // After a refusal the charts still hold the last run, but its figures are no longer the window's.
    if (!parts.result)
        return;
    parts.fan->place_cursor(age);
    parts.failures->place_cursor(age);
    parts.fan_panel->setText(QString::fromStdString(
        percentiles_at_text(fan_series_of(*parts.result, *parts.plan, in_todays_dollars(parts)), age)));
    parts.failures_panel->setText(QString::fromStdString(failures_at_text(*parts.result, age)));
    // The panels must be filled before this, since the name is put together from their text.
    if (moved) {
        // Named as its caption says, then what its panel reads at the cursor.
        const bool fan = moved == parts.fan;
        moved->setAccessibleName(QStringLiteral("%1: %2").arg(
            fan ? QString::fromUtf8(fan_caption) : QString::fromUtf8(failures_caption),
            fan ? parts.fan_panel->text() : parts.failures_panel->text()));
        announce_change(moved);
    }
}

// Spreads parts.result over the widgets; it must not be null. take_result has just stored it, and
// apply_controls checks it before a mere change of money.
void show_result(risk_window_parts& parts) {
    const risk_result& result = *parts.result;
    const bool todays = in_todays_dollars(parts);
    const headline_text headline = risk_headline(result, *parts.plan);
    parts.success->setText(QString::fromStdString(headline.success));
    set_colours(parts.success, headline.colour, theme::window_bg);
    parts.details->setText(QString::fromStdString(headline.details));
    // Undoes the hide() of an earlier refusal.
    parts.details->show();
    parts.headline->setAccessibleName(QString::fromStdString(headline.plain));
    parts.fan->show_run(parts.result, fan_series_of(result, *parts.plan, todays));
    parts.failures->show_run(parts.result, {});
    const bool history = result.settings.method == risk_method::history;
    // Start years are shown for the history method alone. For other methods the part is hidden and
    // the model emptied, so that no rows of an earlier run remain in it.
    parts.table_part->setVisible(history);
    parts.rows->show_rows(history ? start_year_rows(result, parts.plan->distribution_years)
                                  : std::vector<start_year_row>{});
    // The table's size hint follows its number of rows, so the layout has to be told to ask for it
    // again.
    parts.table->updateGeometry();
    parts.results->show();
    // Comes after show_run, because the panels must read the run just handed to the charts. The
    // age stays where the fan's cursor is; if it has none, the plan's end age is read.
    show_cursor(parts, parts.fan->cursor().value_or(parts.plan->end_age), nullptr);
    content_changed(parts.window);
}

// Ends a run. result and computing are set before the actions are enabled, because the menu's
// callback gives out the run once computing is false.
void take_result(risk_window_parts& parts, std::shared_ptr<const risk_result> result) {
    parts.result = std::move(result);
    parts.computing = false;
    parts.progress->clear();
    show_result(parts);
    enable_risk_actions(parts.files, true);
}

// Runs what the controls now describe, or says why they describe nothing; a run in flight is dropped.
void apply_controls(risk_window_parts& parts) {
    const risk_control_texts texts = risk_control_texts_of(parts.controls);
    // A signal that leaves the texts as they were must not restart the run.
    if (parts.applied && texts == *parts.applied)
        return;
    // True when the choice of money is the sole difference: the new texts are copied, given the
    // old money and compared with the applied ones. A run in flight rules this out, because
    // parts.result is then not the run of these settings; so does a refusal, which leaves no
    // result to redraw.
    const bool only_money = parts.applied && parts.result && !parts.computing && [&] {
        risk_control_texts other = texts;
        other.todays_dollars = parts.applied->todays_dollars;
        return other == *parts.applied;
    }();
    // Stored before the texts are read, so refused texts too count as applied and are what the
    // next window opens with.
    parts.applied = texts;
    remembered_risk_controls() = texts;
    if (only_money) {
        // The run holds both moneys: nothing to compute.
        show_result(parts);
        return;
    }
    // Comes before the texts are judged, so that after a refusal no earlier run goes on to report
    // figures for settings that have been left.
    parts.runner->cancel();
    parts.computing = false;
    // The actions stay off until take_result, so a refusal leaves them off as well.
    enable_risk_actions(parts.files, false);
    auto outcome = read_risk_controls(texts, *parts.plan);
    if (auto* refusal = std::get_if<std::string>(&outcome)) {
        show_refusal(parts.controls, *refusal);
        // With no result show_cursor does nothing, and a later change of money alone goes through
        // a full read of the controls.
        parts.result.reset();
        parts.results->hide();
        parts.progress->clear();
        parts.success->setText(QStringLiteral("No figures: change the settings above."));
        set_colours(parts.success, theme::white, theme::window_bg);
        parts.details->hide();
        parts.headline->setAccessibleName(parts.success->text());
        content_changed(parts.window);
        return;
    }
    show_refusal(parts.controls, {});
    // A previous result stays in parts.result while this run computes; the flag keeps it from
    // being handed to the menu.
    parts.computing = true;
    parts.progress->setText(QString::fromStdString(computing_text(std::get<risk_settings>(outcome))));
    parts.runner->start(*parts.plan, std::get<risk_settings>(outcome));
}

// Fills one widget with an inner grid, rows 0 to 4: fan caption, fan, failures caption, failures,
// table part. Hiding that widget removes everything under the headline at once, and the outer grid
// needs a single row for it, fan_row.
void build_results(risk_window_parts& parts, QWidget* content, QGridLayout* grid) {
    parts.results = new QWidget(content);
    parts.results->setObjectName(QStringLiteral("risk_results"));
    QGridLayout* inner = make_grid(parts.results);
    place(inner, caption(parts.results, "risk_fan_caption", fan_caption), {0, 0}, pad(0, 4, 0, 2),
          stretch::none, Qt::AlignLeft);
    parts.fan = new risk_canvas(parts.results, risk_canvas::chart::fan);
    parts.fan_panel = side_panel(parts.results, "risk_percentile_panel",
                                 "Click the chart, or use Left, Right, Home and End on it, to read the " +
                                     format_count(static_cast<std::int64_t>(risk_percentile_ranks.size())) +
                                     " percentiles at an age.");
    place(inner, chart_with_panel(parts.results, parts.fan, parts.fan_panel), {1, 0}, pad(0, 4),
          stretch::horizontal, Qt::AlignLeft);
    place(inner, caption(parts.results, "risk_failures_caption", failures_caption), {2, 0}, pad(0, 8, 0, 2),
          stretch::none, Qt::AlignLeft);
    parts.failures = new risk_canvas(parts.results, risk_canvas::chart::failures);
    parts.failures_panel = side_panel(parts.results, "risk_failure_panel", "");
    place(inner, chart_with_panel(parts.results, parts.failures, parts.failures_panel), {3, 0}, pad(0, 4),
          stretch::horizontal, Qt::AlignLeft);

    parts.table_part = new QWidget(parts.results);
    QGridLayout* table_grid = make_grid(parts.table_part);
    place(table_grid, caption(parts.table_part, "risk_table_caption", "Every start year, from the worst"),
          {0, 0}, pad(0, 8, 0, 2), stretch::none, Qt::AlignLeft);
    // Made with the window as its parent; the table merely points to it.
    parts.rows = new start_year_model(parts.window);
    parts.table = new start_year_table(parts.table_part, parts.rows);
    place(table_grid, parts.table, {1, 0}, pad(0, 4), stretch::none, Qt::AlignLeft);
    place(inner, parts.table_part, {4, 0}, {}, stretch::horizontal, Qt::AlignLeft);
    place(grid, parts.results, {fan_row, 0}, pad(10, 4), stretch::horizontal, Qt::AlignLeft | Qt::AlignTop);

    // Each canvas passes itself as moved, so the one the user worked is the one announced. parts
    // is the context object, which ends the connection when it is destroyed.
    for (risk_canvas* canvas : {parts.fan, parts.failures})
        QObject::connect(canvas, &risk_canvas::cursor_moved, &parts,
                         [p = &parts, canvas](std::int64_t age) { show_cursor(*p, age, canvas); });
}

} // namespace

QWidget* open_market_risk(QWidget* parent, std::shared_ptr<const projection> plan,
                          const dialog_services& dialogs) {
    QWidget* window = make_window(parent, "market_risk_window",
                                  numbered_title(QString::fromUtf8(risk_window_title), window_number(parent)),
                                  theme::window_bg);
    auto* parts = new risk_window_parts(window);
    // Must not be null: the default texts below and each later run dereference it.
    parts->plan = std::move(plan);
    QWidget* content = add_scrolled_content(window);
    QGridLayout* grid = make_grid(content);
    place(grid, make_label(content, "risk_header", QString::fromUtf8(risk_window_title), theme::title_font()),
          {header_row, 0}, pad(0, 10, 0, 5));
    // The remembered texts may be ones that were refused; the apply_controls near the end judges
    // them like a change made by the user.
    const risk_control_texts texts = remembered_risk_controls().value_or(default_control_texts(*parts->plan));
    parts->controls = build_risk_controls(content, grid, controls_row, texts);

    auto* headline_part = new QWidget(content);
    auto* headline_line = new QHBoxLayout(headline_part);
    headline_line->setContentsMargins(0, 0, 0, 0);
    parts->headline = new QWidget(headline_part);
    parts->headline->setObjectName(QStringLiteral("risk_headline"));
    parts->headline->setFocusPolicy(Qt::TabFocus);
    auto* lines = new QVBoxLayout(parts->headline);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    parts->success =
        make_label(parts->headline, "risk_success", {}, theme::helvetica(15, theme::font_style::bold));
    parts->details = make_label(parts->headline, "risk_headline_details", {}, theme::helvetica(12));
    lines->addWidget(parts->success);
    lines->addWidget(parts->details);
    parts->progress =
        make_label(headline_part, "risk_progress", {}, theme::helvetica(10, theme::font_style::italic));
    headline_line->addWidget(parts->headline, 0, Qt::AlignTop);
    headline_line->addStretch(1);
    headline_line->addWidget(parts->progress, 0, Qt::AlignTop);
    place(grid, headline_part, {headline_row, 0}, pad(10, 8), stretch::horizontal, Qt::AlignLeft);

    build_results(*parts, content, grid);
    // The empty last row takes the spare height, so the rows above are not pulled apart.
    grid->setRowStretch(end_row, 1);
    grid->setColumnStretch(0, 1);

    parts->runner = new risk_runner(parts);
    // Connected before the first apply_controls, which may start a run at once.
    QObject::connect(
        parts->runner, &risk_runner::result_ready, parts,
        [parts](std::shared_ptr<const risk_result> result) { take_result(*parts, std::move(result)); });
    // The callback reads parts when it is called, not now, and gives a null result while a run
    // computes, so that an older run is not taken for the current settings. files must be set
    // before apply_controls, which switches the actions.
    parts->files = add_risk_menu(
        window,
        [parts] {
            return shown_run{parts->plan, parts->computing ? nullptr : parts->result,
                             in_todays_dollars(*parts)};
        },
        dialogs);
    add_status_bar(window);
    on_risk_controls_changed(parts->controls, window, [parts] { apply_controls(*parts); });
    // The charts keep their place while the first run computes, so the window opens at its full size.
    apply_controls(*parts);

    // Measured after apply_controls, which sets texts and may hide the results. The width is held
    // between 1000 and 1100 and the height between 800 and 900: a request of 1300 by 700 opens at
    // 1100 by 800.
    const QSize wanted = unscrolled_size(window, content_size::requested);
    open_at_content_size(window,
                         {std::min(std::max(wanted.width(), 1000), largest_designed.width),
                          std::min(std::max(wanted.height(), 800), largest_designed.height)},
                         placement::centred);
    window->show();
    return window;
}

} // namespace corvantis
