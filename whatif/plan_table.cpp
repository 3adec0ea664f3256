/*
 * Lays plans side by side in one grid layout: labels in column 0, the plan at index c in column c
 * + 1, and an empty stretching column after the last. append builds a plan's entries with blank
 * figure labels and connects their edits to signals that carry the plan's index. plan_of reads the
 * entries back as texts, and show_figures fills the labels from a computed view, set against the
 * first plan's. remove shifts later plans left, so the order of columns_ must always match that of
 * the layout columns.
 */
#include "whatif/plan_table.h"

#include "drawing/text_wrap.h"
#include "engine/validation.h"
#include "figures/comparison_text.h"
#include "ui/format_entry.h"
#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "whatif/frozen_edges.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace corvantis {

namespace {

constexpr int name_row = 0;
// A field's row is this plus its enum value, so the field with value 3 sits in row 4. The check
// box and the figures follow, which is why the values must run from 0 without gaps.
constexpr int first_entry_row = 1;
constexpr int derisk_row = first_entry_row + static_cast<int>(form_field_count);
constexpr int first_figure_row = derisk_row + 1;
constexpr int entry_width_px = 170;
// An Input Error message is wrapped to the column's width, so a refused column is no wider than another.
constexpr int refusal_width_px = entry_width_px;

// A row's label, on the panel that keeps the labels in view, laid out in the table's first column.
QLabel* row_label(QWidget* panel, QGridLayout* grid, const QString& text, int row) {
    QLabel* label = make_label(panel, {}, text, theme::helvetica(12, theme::font_style::bold));
    place_apart(grid, label, {row, 0}, pad(10, 4), stretch::none, Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* column_entry(QWidget* parent, const QString& text) {
    QLineEdit* entry = make_entry(parent, {});
    entry->setText(text);
    // A minimum and not a fixed width, so an entry can still widen with its column.
    entry->setMinimumWidth(entry_width_px);
    return entry;
}

void build_row_labels(const frozen_edges& edges, QGridLayout* grid) {
    // The name row's label goes on the corner panel, since the names sit on the top panel and the
    // other labels on the left one.
    row_label(edges.corner(), grid, QStringLiteral("Plan:"), name_row);
    for (const field_facts& facts : form_fields)
        row_label(edges.left(), grid, QString::fromUtf8(facts.label) + ':',
                  first_entry_row + static_cast<int>(facts.field));
    row_label(edges.left(), grid, QString::fromStdString(do_not_derisk_label()) + ':', derisk_row);
    for (const figure_facts& facts : plan_figures)
        row_label(edges.left(), grid, QString::fromUtf8(facts.label) + ':',
                  first_figure_row + static_cast<int>(facts.figure));
}

// Every widget of a column is named by the column's place, which changes as columns before it go.
void name_column(const column_widgets& built, int column) {
    // For the plan at index 2 the name entry becomes plan_name_2. remove calls this again for each
    // plan it shifts, so a name found earlier may belong to another plan afterwards.
    const QString suffix = QStringLiteral("_%1").arg(column);
    built.name->setObjectName(QStringLiteral("plan_name") + suffix);
    for (const field_facts& facts : form_fields)
        built.entries[static_cast<std::size_t>(facts.field)]->setObjectName(
            QString::fromUtf8(facts.object_name) + suffix);
    built.derisk->setObjectName(QStringLiteral("check_derisk") + suffix);
    for (const figure_facts& facts : plan_figures) {
        const auto i = static_cast<std::size_t>(facts.figure);
        built.values[i]->setObjectName(QStringLiteral("figure_%1").arg(facts.key) + suffix);
        built.differences[i]->setObjectName(QStringLiteral("difference_%1").arg(facts.key) + suffix);
    }
    built.refusal->setObjectName(QStringLiteral("refusal") + suffix);
}

void build_inputs(QWidget* table, const frozen_edges& edges, QGridLayout* grid, const plan_column& plan,
                  int column, column_widgets& built) {
    // Layout column 0 holds the row labels, so plans start at 1.
    const int grid_column = column + 1;
    // The name's parent is the top panel while the other entries belong to the table, though one
    // layout places them all.
    built.name = column_entry(edges.top(), plan.name);
    place_apart(grid, built.name, {name_row, grid_column}, pad(6, 4), stretch::horizontal);
    built.name->setAccessibleName(QStringLiteral("Plan name"));
    for (const field_facts& facts : form_fields) {
        const auto i = static_cast<std::size_t>(facts.field);
        QLineEdit* entry = column_entry(table, plan.texts.fields[i]);
        place(grid, entry, {first_entry_row + static_cast<int>(i), grid_column}, pad(6, 4),
              stretch::horizontal);
        entry->setAccessibleName(plan.name + QStringLiteral(", ") + QString::fromUtf8(facts.label));
        reformat_on_focus_out(entry);
        clear_mark_on_edit(entry);
        built.entries[i] = entry;
    }
    built.derisk = make_check_box(table, {}, {});
    built.derisk->setChecked(plan.texts.do_not_derisk);
    built.derisk->setAccessibleName(plan.name + QStringLiteral(", ") +
                                    QString::fromStdString(do_not_derisk_label()));
    place(grid, built.derisk, {derisk_row, grid_column}, pad(6, 4), stretch::none,
          Qt::AlignLeft | Qt::AlignVCenter);
}

void build_figures(QWidget* table, QGridLayout* grid, int column, column_widgets& built) {
    const int grid_column = column + 1;
    for (const figure_facts& facts : plan_figures) {
        const auto i = static_cast<std::size_t>(facts.figure);
        // The value and its difference share one small widget, so remove can delete the pair, and
        // append show it, through the value's parent.
        auto* cell_widget = new QWidget(table);
        auto* stack = new QVBoxLayout(cell_widget);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        built.values[i] = make_label(cell_widget, {}, {}, theme::table_font());
        built.differences[i] = make_label(cell_widget, {}, {}, theme::helvetica(11));
        stack->addWidget(built.values[i]);
        stack->addWidget(built.differences[i]);
        place(grid, cell_widget, {first_figure_row + static_cast<int>(i), grid_column}, pad(6, 3),
              stretch::none, Qt::AlignLeft | Qt::AlignVCenter);
    }
    built.refusal = make_label(table, {}, {}, theme::table_font(), theme::short_red);
    // Spans all the figure rows, over the same cells as the values; show_figures blanks the values
    // whenever the refusal is visible.
    place(grid, built.refusal, {first_figure_row, grid_column, static_cast<int>(plan_figure_count), 1},
          pad(6, 3), stretch::none, Qt::AlignLeft | Qt::AlignTop);
}

// Items of the grid's column `from` moved to `to`, without reparenting a widget or re-polishing its style.
void move_grid_column(QGridLayout* grid, int from, int to) {
    struct held {
        QLayoutItem* item;
        int row, row_span, column_span;
    };
    // Items are first collected and only then added again, so the loop over the grid does not meet
    // those it has moved.
    std::vector<held> moving;
    // Runs backwards because takeAt closes the gap and shifts the indexes of the items after it.
    for (int i = grid->count() - 1; i >= 0; --i) {
        int row = 0, column = 0, row_span = 0, column_span = 0;
        grid->getItemPosition(i, &row, &column, &row_span, &column_span);
        // takeAt passes ownership of the item to this function, and adding it again below gives it
        // back to the grid.
        if (column == from)
            moving.push_back({grid->takeAt(i), row, row_span, column_span});
    }
    for (const held& h : moving) {
        // A nested layout goes back through addLayout, which also makes the grid its parent;
        // addItem would not.
        if (QLayout* inner = h.item->layout())
            grid->addLayout(inner, h.row, to, h.row_span, h.column_span);
        else
            grid->addItem(h.item, h.row, to, h.row_span, h.column_span);
    }
}

// Holders left empty by a column's widgets would still count in the grid.
void drop_grid_column(QGridLayout* grid, int column) {
    // Backwards again, as takeAt shifts later indexes. Deleting a layout item does not delete a
    // widget, so remove deletes the widgets itself beforehand.
    for (int i = grid->count() - 1; i >= 0; --i) {
        int row = 0, at = 0, row_span = 0, column_span = 0;
        grid->getItemPosition(i, &row, &at, &row_span, &column_span);
        if (at == column)
            delete grid->takeAt(i);
    }
}

// Gives the amount, the relative change in brackets, and then the verdict's word where it has one.
QString difference_text(plan_figure figure, const figure_difference& difference) {
    const std::string_view verdict = verdict_text(difference.verdict);
    QString text = QString::fromStdString(difference_amount_text(figure, difference) + " (" +
                                          difference_relative_text(difference) + ")");
    if (!verdict.empty())
        text += ' ' + QString::fromUtf8(verdict.data(), static_cast<qsizetype>(verdict.size()));
    return text;
}

} // namespace

// grid_ is made from table_ and edges_ from both, so the class must declare them in that order.
plan_table::plan_table(QWidget* parent)
    : table_(new QWidget(parent)), grid_(make_grid(table_)), edges_(new frozen_edges(table_, grid_)) {
    table_->setObjectName(QStringLiteral("plan_table"));
    build_row_labels(*edges_, grid_);
    // With no plans yet, column 1 is the empty one that takes the spare width.
    grid_->setColumnStretch(1, 1);
}

void plan_table::append(const plan_column& plan) {
    // The plan's index once it is pushed below, equal to the number of plans before it.
    const int column = static_cast<int>(columns_.size());
    column_widgets built;
    build_inputs(table_, *edges_, grid_, plan, column, built);
    build_figures(table_, grid_, column, built);
    name_column(built, column);
    // The column is found by its name widget when an event comes, so that it holds as columns before it go.
    const QWidget* key = built.name;
    // Connected after the texts and the check box have been set, so building a column does not
    // report an edit.
    const auto tell_edited = [this, key] { emit edited(column_of(key)); };
    for (QLineEdit* entry : built.entries)
        connect(entry, &QLineEdit::editingFinished, this, tell_edited);
    connect(built.derisk, &QCheckBox::toggled, this, tell_edited);
    connect(built.name, &QLineEdit::editingFinished, this, [this, key] { emit renamed(column_of(key)); });
    // column_of searches columns_, so until this line the new widgets belong to no column.
    columns_.push_back(built);
    // Hands the spare width on: for the first plan, layout column 1 stops stretching and column 2
    // starts.
    grid_->setColumnStretch(column + 1, 0);
    grid_->setColumnStretch(column + 2, 1);
    // Widgets made after the table is shown stay hidden until told; the refusal shows only when there is one.
    built.name->show();
    for (QLineEdit* entry : built.entries)
        entry->show();
    built.derisk->show();
    for (QLabel* value : built.values)
        value->parentWidget()->show();
}

// The index must be that of an existing plan; the -1 that column_of can return must not reach
// here.
void plan_table::remove(int column) {
    const auto c = static_cast<std::size_t>(column);
    // The pointers are copied out because the erase destroys the element that holds them.
    const column_widgets gone = columns_[c];
    // Erased before the widgets are deleted, so column_of no longer finds them and already answers
    // with the new indexes.
    columns_.erase(columns_.begin() + column);
    delete gone.name;
    for (QLineEdit* entry : gone.entries)
        delete entry;
    delete gone.derisk;
    for (QLabel* value : gone.values)
        delete value->parentWidget();
    delete gone.refusal;
    drop_grid_column(grid_, column + 1);
    // With three plans and index 1 removed, the last plan moves from layout column 3 to 2 and its
    // widgets are renamed to end in _1. Going upwards, each target column has already been
    // emptied.
    for (std::size_t later = c; later < columns_.size(); ++later) {
        const int place_now = static_cast<int>(later);
        move_grid_column(grid_, place_now + 2, place_now + 1);
        name_column(columns_[later], place_now);
    }
    const int count = static_cast<int>(columns_.size());
    // In the same example two plans remain, so the stretch goes from column 4 to column 3.
    grid_->setColumnStretch(count + 2, 0);
    grid_->setColumnStretch(count + 1, 1);
}

// Lets a handler learn a plan's present index from one of its widgets; a linear search, giving -1
// when no column holds the widget.
int plan_table::column_of(const QWidget* widget) const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const column_widgets& w = columns_[c];
        const bool here = widget == w.name || widget == w.derisk || widget == w.refusal ||
                          std::find(w.entries.begin(), w.entries.end(), widget) != w.entries.end() ||
                          std::find(w.values.begin(), w.values.end(), widget) != w.values.end();
        if (here)
            return static_cast<int>(c);
    }
    return -1;
}

// Takes the texts as typed, without checking them. The entries are stored by field value, so the
// index is the same on both sides.
plan plan_of(const column_widgets& column) {
    plan texts;
    for (std::size_t i = 0; i < column.entries.size(); ++i)
        texts.fields[i] = column.entries[i]->text();
    texts.do_not_derisk = column.derisk->isChecked();
    return texts;
}

const char* difference_colour(difference_verdict verdict) {
    switch (verdict) {
    case difference_verdict::better:
        return theme::better_fg;
    case difference_verdict::worse:
        return theme::worse_fg;
    // Equal figures, and those where neither direction is better, keep the plain text colour.
    case difference_verdict::same:
    case difference_verdict::neutral:
        break;
    }
    return theme::white;
}

// Says in one sentence what the cell shows by place and colour: the plan, the figure, its value
// and how it compares with the first plan. A refused plan gives its refusal instead.
QString figure_accessible_name(const QString& name, plan_figure figure, const column_view& view,
                               const QString& first_name, const column_view& first, bool is_first) {
    QString said =
        name + QStringLiteral(", ") + QString::fromUtf8(facts_of(figure).label) + QStringLiteral(": ");
    if (!view.figures)
        return said + QStringLiteral("not computed. ") + view.refusal;
    said += QString::fromStdString(figure_value_text(*view.figures, figure));
    // Nothing to compare with: this is the first plan itself, or the first plan has no figures.
    if (is_first || !first.figures)
        return said;
    const figure_difference difference = figure_difference_of(figure, *first.figures, *view.figures);
    return said + QStringLiteral(", ") +
           QString::fromStdString(difference_phrase(figure, difference, first_name.toStdString()));
}

void show_figures(const column_widgets& column, const QString& name, const column_view& view,
                  const QString& first_name, const column_view& first, bool is_first) {
    // Emptied when the plan computes, so no old message stays in the hidden label.
    column.refusal->setText(view.figures ? QString()
                                         : wrap_text(view.refusal, column.refusal->font(), refusal_width_px));
    column.refusal->setVisible(!view.figures);
    for (const figure_facts& facts : plan_figures) {
        const auto i = static_cast<std::size_t>(facts.figure);
        QLabel* value = column.values[i];
        QLabel* difference = column.differences[i];
        value->setText(view.figures ? QString::fromStdString(figure_value_text(*view.figures, facts.figure))
                                    : QString());
        // Set for a refused plan too, whose blank value would otherwise tell a screen reader
        // nothing.
        value->setAccessibleName(
            figure_accessible_name(name, facts.figure, view, first_name, first, is_first));
        // True when a comparison is possible, not when the figures are unequal: an equal figure
        // still gets its difference line.
        const bool differs = view.figures && first.figures && !is_first;
        difference->setVisible(differs);
        // Skips the rest before either optional is dereferenced, as one of them may be empty here.
        if (!differs)
            continue;
        const figure_difference d = figure_difference_of(facts.figure, *first.figures, *view.figures);
        difference->setText(difference_text(facts.figure, d));
        set_colours(difference, difference_colour(d.verdict), theme::window_bg);
    }
}

} // namespace corvantis
