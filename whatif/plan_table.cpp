#include "whatif/plan_table.h"

#include "drawing/text_wrap.h"
#include "engine/validation.h"
#include "figures/comparison_text.h"
#include "ui/format_entry.h"
#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvantis {

namespace {

constexpr int name_row = 0;
constexpr int first_entry_row = 1;
constexpr int derisk_row = first_entry_row + static_cast<int>(form_field_count);
constexpr int first_figure_row = derisk_row + 1;
constexpr int entry_width_px = 170;
// An Input Error message is wrapped to the column's width, so a refused column is no wider than another.
constexpr int refusal_width_px = entry_width_px;

QLabel* row_label(QWidget* table, QGridLayout* grid, const QString& text, int row) {
    QLabel* label = make_label(table, {}, text, theme::helvetica(12, theme::font_style::bold));
    place(grid, label, {row, 0}, pad(10, 4), stretch::none, Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* column_entry(QWidget* table, QGridLayout* grid, const QString& name, const QString& text,
                        cell where) {
    QLineEdit* entry = make_entry(table, name);
    entry->setText(text);
    entry->setMinimumWidth(entry_width_px);
    place(grid, entry, where, pad(6, 4), stretch::horizontal);
    return entry;
}

void build_row_labels(QWidget* table, QGridLayout* grid) {
    row_label(table, grid, QStringLiteral("Plan:"), name_row);
    for (const field_facts& facts : form_fields)
        row_label(table, grid, QString::fromUtf8(facts.label) + ':',
                  first_entry_row + static_cast<int>(facts.field));
    row_label(table, grid, QString::fromStdString(do_not_derisk_label()) + ':', derisk_row);
    for (const figure_facts& facts : plan_figures)
        row_label(table, grid, QString::fromUtf8(facts.label) + ':',
                  first_figure_row + static_cast<int>(facts.figure));
}

void build_inputs(QWidget* table, QGridLayout* grid, const plan_column& plan, int column,
                  column_widgets& built) {
    const int grid_column = column + 1;
    const QString suffix = QStringLiteral("_%1").arg(column);
    built.name =
        column_entry(table, grid, QStringLiteral("plan_name") + suffix, plan.name, {name_row, grid_column});
    built.name->setAccessibleName(QStringLiteral("Plan name"));
    for (const field_facts& facts : form_fields) {
        const auto i = static_cast<std::size_t>(facts.field);
        QLineEdit* entry =
            column_entry(table, grid, QString::fromUtf8(facts.object_name) + suffix, plan.texts.fields[i],
                         {first_entry_row + static_cast<int>(i), grid_column});
        entry->setAccessibleName(plan.name + QStringLiteral(", ") + QString::fromUtf8(facts.label));
        reformat_on_focus_out(entry);
        clear_mark_on_edit(entry);
        built.entries[i] = entry;
    }
    built.derisk = make_check_box(table, QStringLiteral("check_derisk") + suffix, {});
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
        auto* cell_widget = new QWidget(table);
        auto* stack = new QVBoxLayout(cell_widget);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        built.values[i] = make_label(cell_widget, QStringLiteral("figure_%1_%2").arg(facts.key).arg(column),
                                     {}, theme::table_font());
        built.differences[i] =
            make_label(cell_widget, QStringLiteral("difference_%1_%2").arg(facts.key).arg(column), {},
                       theme::helvetica(11));
        stack->addWidget(built.values[i]);
        stack->addWidget(built.differences[i]);
        place(grid, cell_widget, {first_figure_row + static_cast<int>(i), grid_column}, pad(6, 3),
              stretch::none, Qt::AlignLeft | Qt::AlignVCenter);
    }
    built.refusal = make_label(table, QStringLiteral("refusal_%1").arg(column), {}, theme::table_font(),
                               theme::short_red);
    place(grid, built.refusal, {first_figure_row, grid_column, static_cast<int>(plan_figure_count), 1},
          pad(6, 3), stretch::none, Qt::AlignLeft | Qt::AlignTop);
}

void connect_events(const column_widgets& built, int column, const table_events& events) {
    for (QLineEdit* entry : built.entries)
        QObject::connect(entry, &QLineEdit::editingFinished, entry, [=] { events.edited(column); });
    QObject::connect(built.derisk, &QCheckBox::toggled, built.derisk, [=] { events.edited(column); });
    QObject::connect(built.name, &QLineEdit::editingFinished, built.name, [=] { events.renamed(column); });
}

QString difference_text(plan_figure figure, const figure_difference& difference) {
    const std::string_view verdict = verdict_text(difference.verdict);
    QString text = QString::fromStdString(difference_amount_text(figure, difference) + " (" +
                                          difference_relative_text(difference) + ")");
    if (!verdict.empty())
        text += ' ' + QString::fromUtf8(verdict.data(), static_cast<qsizetype>(verdict.size()));
    return text;
}

} // namespace

QWidget* build_plan_table(QWidget* parent, const std::vector<plan_column>& columns,
                          const table_events& events, std::vector<column_widgets>& widgets) {
    auto* table = new QWidget(parent);
    table->setObjectName(QStringLiteral("plan_table"));
    QGridLayout* grid = make_grid(table);
    build_row_labels(table, grid);
    widgets.assign(columns.size(), {});
    for (std::size_t c = 0; c < columns.size(); ++c) {
        build_inputs(table, grid, columns[c], static_cast<int>(c), widgets[c]);
        build_figures(table, grid, static_cast<int>(c), widgets[c]);
        connect_events(widgets[c], static_cast<int>(c), events);
    }
    grid->setColumnStretch(static_cast<int>(columns.size()) + 1, 1);
    return table;
}

plan texts_of(const column_widgets& column) {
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
    case difference_verdict::same:
    case difference_verdict::neutral:
        break;
    }
    return theme::white;
}

QString figure_accessible_name(const QString& name, plan_figure figure, const column_view& view,
                               const QString& first_name, const column_view& first, bool is_first) {
    QString said =
        name + QStringLiteral(", ") + QString::fromUtf8(facts_of(figure).label) + QStringLiteral(": ");
    if (!view.figures)
        return said + QStringLiteral("not computed. ") + view.refusal;
    said += QString::fromStdString(figure_value_text(*view.figures, figure));
    if (is_first || !first.figures)
        return said;
    const figure_difference difference = figure_difference_of(figure, *first.figures, *view.figures);
    return said + QStringLiteral(", ") +
           QString::fromStdString(difference_phrase(figure, difference, first_name.toStdString()));
}

void show_figures(const column_widgets& column, const QString& name, const column_view& view,
                  const QString& first_name, const column_view& first, bool is_first) {
    column.refusal->setText(view.figures ? QString()
                                         : wrap_text(view.refusal, column.refusal->font(), refusal_width_px));
    column.refusal->setVisible(!view.figures);
    for (const figure_facts& facts : plan_figures) {
        const auto i = static_cast<std::size_t>(facts.figure);
        QLabel* value = column.values[i];
        QLabel* difference = column.differences[i];
        value->setText(view.figures ? QString::fromStdString(figure_value_text(*view.figures, facts.figure))
                                    : QString());
        value->setAccessibleName(
            figure_accessible_name(name, facts.figure, view, first_name, first, is_first));
        const bool differs = view.figures && first.figures && !is_first;
        difference->setVisible(differs);
        if (!differs)
            continue;
        const figure_difference d = figure_difference_of(facts.figure, *first.figures, *view.figures);
        difference->setText(difference_text(facts.figure, d));
        set_colours(difference, difference_colour(d.verdict), theme::window_bg);
    }
}

} // namespace corvantis
