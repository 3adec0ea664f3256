/*
 * Keeps a comparison's plans, the table they are typed in, and the graph and figures shown for
 * them in step. plans_, views_ and the table's columns share one order and index, so adding or
 * removing a plan changes the first and last together and then calls relink_table, which rebuilds
 * the views. An edit recomputes one plan, a money change all views, and both end in show_views.
 * Unsaved changes are found by comparing current() with settled_, the state last settled. attach
 * must come before anything that uses the table, the money controls or the canvas.
 */
#include "whatif/compare_session.h"

#include "engine/format.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"
#include "ui/accessibility.h"
#include "ui/figure_navigation.h"
#include "ui/format_entry.h"
#include "ui/input_check.h"
#include "ui/scrolled_content.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "whatif/compare_window.h"
#include "whatif/comparison_canvas.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <variant>

namespace corvantis {

namespace {

const QString add_plan_title = QStringLiteral("Add Plan from File");

// A disabled entry says why, so that the limit is not a riddle.
void enable(QAction* action, bool enabled, const QString& why_not = {}) {
    action->setEnabled(enabled);
    action->setToolTip(enabled ? QString() : why_not); // none: Qt shows the entry's own text
}

} // namespace

compare_session::compare_session(QWidget* window, dialog_services dialogs, plan_opener open_results)
    : QObject(window), window_(window), dialogs_(std::move(dialogs)), open_results_(std::move(open_results)) {
}

void compare_session::open_focused_plan() {
    // The column is read only after this, so that it reflects what was just typed.
    finish_editing();
    if (!open_results_)
        return;
    // Needs at least one plan: column_in_hand falls back to index 0 without checking that it
    // exists.
    const plan_column& column = plans_[column_in_hand()];
    if (!column.nominal) {
        dialogs_.tell(window_, message_kind::error, QString::fromUtf8(input_error_title),
                      column.refusal.text);
        return;
    }
    // When the first plan has no inputs to give, the chosen column stands in for it, so an error
    // in the first plan does not keep another from opening.
    const projection_inputs& first = plans_.front().nominal ? *plans_.front().nominal : *column.nominal;
    open_neighbour_results(open_results_, window_, column.nominal, first);
}

void compare_session::attach(QGridLayout* grid, int table_row, money_controls money,
                             comparison_canvas* canvas, QLabel* panel) {
    // The table is created here and not in the constructor, because it needs the grid's parent
    // widget.
    table_ = std::make_unique<plan_table>(grid->parentWidget());
    connect(table_.get(), &plan_table::edited, this, &compare_session::plan_edited);
    connect(table_.get(), &plan_table::renamed, this, &compare_session::plan_renamed);
    grid->addWidget(table_->widget(), table_row, 0);
    money_ = money;
    canvas_ = canvas;
    panel_ = panel;
    connect(canvas_, &comparison_canvas::cursor_moved, this, &compare_session::show_balances);
}

void compare_session::show_balances(std::int64_t age) {
    // The text is built from the canvas's own plans, so set_plans has to run before this. The same
    // words become the canvas's accessible name, set before the change is announced so that a
    // listener hears the new balances.
    panel_->setText(balances_at_text(canvas_->plans(), age));
    canvas_->setAccessibleName(panel_->text());
    announce_change(canvas_);
}

void compare_session::finish_editing() {
    // The namespace must be spelled out: inside the class, this method hides the free function of
    // the same name.
    corvantis::finish_editing(window_);
}

// Reads names and entries from the widgets rather than from plans_, so the result is what stands
// in the window, including texts that cannot be computed.
comparison compare_session::current() const {
    comparison now;
    for (const column_widgets& column : table_->columns())
        now.plans.push_back({column.name->text().trimmed(), plan_of(column)});
    now.todays_dollars_shown = money_.todays_dollars->isChecked();
    // A rate the entry refuses is not kept: the file holds the default until one is typed.
    const auto rate = read_inflation(money_.inflation->text().toStdString());
    now.inflation_percent =
        std::holds_alternative<double>(rate) ? std::get<double>(rate) : default_inflation_percent;
    return now;
}

void compare_session::show_money(const comparison& opened) {
    // Both controls are filled before money_changed reads them back and rebuilds the views.
    money_.inflation->setText(
        formatted_entry_text(QString::fromStdString(format_shortest(opened.inflation_percent))));
    money_.todays_dollars->setChecked(opened.todays_dollars_shown);
    money_changed();
}

// The widgets must already hold the opened or saved comparison, because settled_ is read back from
// them. Reading back also means that reformatting done while filling them does not count as an
// edit.
void compare_session::settle(const QString& path) {
    path_ = path;
    settled_ = current();
    window_->setWindowTitle(compare_window_title_of(path_));
    refresh_modified();
}

void compare_session::refresh_modified() {
    // Compares whole values rather than noting that an edit took place, so typing an old value
    // back clears the mark.
    window_->setWindowModified(current() != settled_);
}

// Returns whether the file was written. On failure path_ and settled_ stay as they were, so the
// window remains modified and may_close keeps it open.
bool compare_session::write_to(const QString& path) {
    const QString error = write_comparison_file(path, current());
    if (!error.isEmpty()) {
        dialogs_.tell(window_, message_kind::error, QString::fromUtf8(save_comparison_title), error);
        return false;
    }
    dialogs_.files.places->remember(path);
    // Kept as an absolute path, so that a later save reaches the same file even if the working
    // directory has changed.
    settle(QFileInfo(path).absoluteFilePath());
    show_saved(path);
    return true;
}

bool compare_session::save_comparison() {
    finish_editing();
    const file_places& places = *dialogs_.files.places;
    // The comparison's own file name comes first, then one made from the plan's name, then a bare
    // default. With no file yet and a plan named Early, the suggestion is "Early
    // comparison.corvantis-comparison".
    const QString name = !path_.isEmpty() ? QFileInfo(path_).fileName()
                         : places.plan_name.isEmpty()
                             ? QStringLiteral("comparison.corvantis-comparison")
                             : places.plan_name + QStringLiteral(" comparison.corvantis-comparison");
    const QString path = dialogs_.files.save(
        window_, {QString::fromUtf8(save_comparison_title), QString::fromUtf8(comparison_filter),
                  places.suggest(name, QDir::homePath()), QString::fromUtf8(comparison_extension)});
    // False both when no name was chosen and when the write failed; may_close treats either as a
    // reason to stay open.
    return !path.isEmpty() && write_to(path);
}

// Leaves path_ and settled_ alone: writing one column to a plan file does not save the comparison,
// so its modified mark stays.
void compare_session::save_column_as_plan() {
    finish_editing();
    const std::size_t column = column_in_hand();
    const column_widgets& widgets = table_->columns()[column];
    const QString title = QString::fromUtf8(save_column_title);
    const QString path = dialogs_.files.save(
        window_,
        {title, QString::fromUtf8(plan_filter),
         dialogs_.files.places->suggest(plan_file_name(widgets.name->text().trimmed()), QDir::homePath()),
         QString::fromUtf8(plan_extension)});
    if (path.isEmpty())
        return;
    if (const QString error = write_plan_file(path, plan_of(widgets)); !error.isEmpty()) {
        dialogs_.tell(window_, message_kind::error, title, error);
        return;
    }
    dialogs_.files.places->remember(path);
    show_saved(path);
}

void compare_session::show_saved(const QString& path) {
    show_status(window_, QStringLiteral("Saved %1 in %2.")
                             .arg(QFileInfo(path).fileName(),
                                  QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

// True when the window may go: nothing has changed, the changes were saved, or the user discards
// them. Editing is finished first, or a value still being typed could be missed by the modified
// mark.
bool compare_session::may_close() {
    finish_editing();
    if (!window_->isWindowModified())
        return true;
    const QString name =
        path_.isEmpty() ? QStringLiteral("this comparison") : QFileInfo(path_).completeBaseName();
    switch (dialogs_.files.ask_save(window_, QStringLiteral("Save changes to %1?").arg(name))) {
    case save_answer::save:
        // A comparison with a file is saved there; one without asks where.
        return path_.isEmpty() ? save_comparison() : write_to(path_);
    case save_answer::discard:
        return true;
    case save_answer::cancel:
        break;
    }
    return false;
}

// Qt shows the modified mark where [*] stands, so setWindowModified needs it in the title. Only
// the last suffix is dropped: a file named "Early.v2.corvantis-comparison" is titled "Early.v2".
QString compare_window_title_of(const QString& path) {
    const QString title = QString::fromUtf8(compare_window_title);
    return path.isEmpty() ? title + QStringLiteral("[*]")
                          : QStringLiteral("%1[*] \u2014 %2").arg(QFileInfo(path).completeBaseName(), title);
}

void compare_session::add_plan(plan_column column) {
    // A plan beyond the limit is dropped without a message; the menu entries are disabled before
    // it comes to that.
    if (static_cast<int>(plans_.size()) >= max_compared_plans)
        return;
    plans_.push_back(std::move(column));
    table_->append(plans_.back());
    // Until this call views_ is one shorter than plans_, so nothing may show the views in between.
    // The index passed puts the focus on the new column's name.
    relink_table(static_cast<int>(plans_.size()) - 1);
}

void compare_session::add_variant() {
    finish_editing();
    if (plans_.empty())
        return;
    // The copy brings along the results already computed for the last plan, so no recompute is
    // needed. It must be a copy, not a reference, since add_plan grows the vector.
    plan_column copy = plans_.back();
    copy.name = fresh_plan_name(plans_);
    add_plan(std::move(copy));
}

void compare_session::add_plan_from_file() {
    finish_editing();
    file_places& places = *dialogs_.files.places;
    const QString folder = places.folder.isEmpty() ? QDir::homePath() : places.folder;
    const QString path = dialogs_.files.open(
        window_, {add_plan_title, QString::fromUtf8(plan_filter), folder, QStringLiteral("corvantis")});
    if (path.isEmpty())
        return;
    const plan_read_result opened = read_plan_file(path);
    // A file that cannot be read leaves the comparison and the remembered place untouched.
    if (!opened.read) {
        dialogs_.tell(window_, message_kind::error, add_plan_title, opened.error);
        return;
    }
    places.remember(path);
    plan texts = *opened.read;
    // As Open Plan… fills the form: as if each text had been typed and its field left.
    for (QString& field : texts.fields)
        field = formatted_entry_text(field);
    add_plan(column_of(QFileInfo(path).completeBaseName(), texts));
}

void compare_session::remove_focused_plan() {
    finish_editing();
    const int column = focused_column();
    // Uses focused_column rather than column_in_hand, so that with no column in focus nothing is
    // removed instead of the first plan. The last plan stays, as the other methods count on a
    // first one.
    if (column < 0 || plans_.size() <= 1)
        return;
    // The keyboard goes to the neighbour before the column goes, so that no widget dies holding it.
    const int neighbour = column + 1 < static_cast<int>(plans_.size()) ? column + 1 : column - 1;
    table_->columns()[static_cast<std::size_t>(neighbour)].name->setFocus(Qt::OtherFocusReason);
    table_->remove(column);
    plans_.erase(plans_.begin() + column);
    // The old index now names the right-hand neighbour, or is past the end if the last column
    // went. Removing column 2 of three gives min(2, 1) = 1; removing column 0 gives 0, the former
    // column 1.
    relink_table(std::min(column, static_cast<int>(plans_.size()) - 1));
}

int compare_session::focused_column() const {
    // Qt remembers a window's focus child while the window itself is inactive, so this still finds
    // the column after the keyboard has gone elsewhere for a while.
    const QWidget* focus = window_->focusWidget();
    return focus ? table_->column_of(focus) : -1;
}

// Saving or opening a column harms nothing, so without a focused column these commands take the
// first one.
std::size_t compare_session::column_in_hand() const {
    return static_cast<std::size_t>(std::max(focused_column(), 0));
}

// Redoes everything that depends on which columns exist: tab order, arrow keys over the figures,
// views, menu entries and window width. Call it once the table and plans_ agree again. A
// focus_column out of range, such as -1, leaves the focus where it is.
void compare_session::relink_table(int focus_column) {
    const std::vector<column_widgets>& columns = table_->columns();
    // Tab goes through each plan's entries in turn, then into the figures, then to the graph.
    std::vector<QWidget*> chain{money_.todays_dollars, money_.inflation};
    std::vector<QWidget*> figures;
    for (const column_widgets& column : columns) {
        chain.push_back(column.name);
        chain.insert(chain.end(), column.entries.begin(), column.entries.end());
        chain.push_back(column.derisk);
    }
    // Rows are the outer loop, so the list runs across the table: with three plans, row 2 of
    // column 1 is at 2 * 3 + 1 = 7. make_figures_navigable is given the column count to go with
    // this order.
    for (std::size_t row = 0; row < plan_figure_count; ++row)
        for (const column_widgets& column : columns)
            figures.push_back(column.values[row]);
    // Every figure is in the chain, so that Tab leaves the table from whichever figure is its stop; Qt chains
    // only widgets that take the focus, so they do until the table's keys take them over.
    chain.insert(chain.end(), figures.begin(), figures.end());
    chain.push_back(canvas_);
    for (QWidget* figure : figures)
        figure->setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The old key handling was built for the previous set of figures, so it goes before the new
    // one is made. On the first call the pointer is null and delete does nothing.
    delete figure_keys_.data();
    figure_keys_ = make_figures_navigable(figures, static_cast<int>(columns.size()));

    // The figures are filled in before the window grows, since their texts help decide the width
    // it needs.
    show_all();
    refresh_modified();
    update_actions();
    grow_to_content();
    if (focus_column >= 0 && focus_column < static_cast<int>(columns.size()))
        columns[static_cast<std::size_t>(focus_column)].name->setFocus(Qt::OtherFocusReason);
}

void compare_session::grow_to_content() {
    // A plan added is seen whole where the screen has room; a window not yet shown opens at its content's
    // size.
    if (!window_->isVisible())
        return;
    corvantis::grow_to_content(window_, {unscrolled_size(window_, content_size::requested).width(), 0});
}

// Takes over one column's entries and recomputes that plan alone. The texts are stored first
// because recompute works from them, and its refusal then tells which entries to mark. All columns
// are still redrawn afterwards, as they are shown against the first plan, which may be the one
// edited.
void compare_session::plan_edited(int column) {
    if (column < 0)
        return;
    const auto c = static_cast<std::size_t>(column);
    const column_widgets& widgets = table_->columns()[c];
    plans_[c].texts = plan_of(widgets);
    recompute(plans_[c]);
    for (const form_field field : plans_[c].refusal.unconverted)
        mark_input_error(widgets.entries[static_cast<std::size_t>(field)]);
    // Empty when nominal figures are wanted, and view_of then gets a null pointer. Just one plan
    // is viewed here, so no longest year is worked out as in show_all.
    const std::optional<todays_dollars> rule =
        inflation_ ? std::optional<todays_dollars>(todays_dollars(*inflation_)) : std::nullopt;
    views_[c] = view_of(plans_[c], rule ? &*rule : nullptr);
    show_views();
    refresh_modified();
}

// A name changes no figures, so nothing is recomputed. It is copied to plans_ and to the
// accessible names of the column's entries, which start with it because the same labels recur in
// each column.
void compare_session::plan_renamed(int column) {
    if (column < 0)
        return;
    const auto c = static_cast<std::size_t>(column);
    const column_widgets& widgets = table_->columns()[c];
    QString name = widgets.name->text().trimmed();
    if (name.isEmpty()) {
        // A plan is always named, so that the legend and a listener can tell it apart.
        name = plans_[c].name;
        widgets.name->setText(name);
    }
    plans_[c].name = name;
    for (const field_facts& facts : form_fields)
        widgets.entries[static_cast<std::size_t>(facts.field)]->setAccessibleName(
            name + QStringLiteral(", ") + QString::fromUtf8(facts.label));
    show_views();
    refresh_modified();
}

void compare_session::money_changed() {
    const bool wanted = money_.todays_dollars->isChecked();
    const auto rate = read_inflation(money_.inflation->text().toStdString());
    // Cleared first, so that inflation_ ends up set only when the box is ticked and the rate is
    // valid. A refused rate therefore gives nominal figures, with the refusal shown in the note
    // even while the box is unticked.
    inflation_.reset();
    if (const auto* refusal = std::get_if<std::string>(&rate)) {
        money_.note->setText(QString::fromStdString(*refusal));
        set_colours(money_.note, theme::worse_fg, theme::window_bg);
    } else {
        if (wanted)
            inflation_ = std::get<double>(rate);
        money_.note->setText(wanted ? QString::fromStdString(todays_dollars_phrase(std::get<double>(rate)))
                                    : QString());
        set_colours(money_.note, theme::white, theme::window_bg);
    }
    show_all();
    refresh_modified();
}

void compare_session::show_all() {
    std::optional<todays_dollars> rule;
    if (inflation_) {
        // One rule serves all the plans, so it is built for the longest of them: years of 30 and
        // 45 give 45. Plans without inputs are skipped, and if none has any the length stays 0.
        std::int64_t longest = 0;
        for (const plan_column& plan : plans_)
            if (plan.nominal)
                longest = std::max(longest, longest_deflation_year(*plan.nominal));
        rule.emplace(*inflation_, longest);
    }
    // Rebuilt from nothing in the order of plans_, which restores the shared index after a plan
    // has been added or removed.
    views_.clear();
    for (const plan_column& plan : plans_)
        views_.push_back(view_of(plan, rule ? &*rule : nullptr));
    show_views();
}

// Expects one view for each plan. The first plan is passed along with every column as the one to
// compare with, and the last argument marks the column that is itself that plan.
void compare_session::show_views() {
    std::vector<plan_line> lines;
    for (std::size_t c = 0; c < plans_.size(); ++c) {
        show_figures(table_->columns()[c], plans_[c].name, views_[c], plans_.front().name, views_.front(),
                     c == 0);
        lines.push_back({plans_[c].name.toStdString(), views_[c].balances});
    }
    // The canvas gets the new lines before the balances are written, because show_balances reads
    // them from it. Without a cursor the panel keeps its text.
    canvas_->set_plans(std::move(lines));
    if (canvas_->cursor())
        show_balances(*canvas_->cursor());
    // New figures may be wider than the old, a refusal taller.
    content_changed(window_);
}

void compare_session::update_actions() {
    // With a limit of N, adding is open up to N - 1 plans, matching the check in add_plan.
    // Removing needs at least two, matching remove_focused_plan.
    const bool room = static_cast<int>(plans_.size()) < max_compared_plans;
    const QString full = QStringLiteral("A comparison holds at most %1 plans: remove one to add another.")
                             .arg(max_compared_plans);
    enable(commands_.add_variant, room, full);
    enable(commands_.add_plan_from_file, room, full);
    enable(commands_.remove_plan, plans_.size() > 1);
}

} // namespace corvantis
