/*
 * Compares what open windows show with values worked out again from the projection or from the
 * windows' own controls, and describes the first difference found. The mismatch functions look
 * widgets up by object name and return an empty text when everything agrees. Where edit_taken is
 * false, an entry still being edited may differ from the figures, so the part it affects is passed
 * over. ownership_check is the one piece that remembers anything between calls: it keeps the
 * object count each window had when first seen, so it finds growth only when the same instance is
 * asked again.
 */
#include "monkey_checks.h"

#include "engine/calculation.h"
#include "engine/validation.h"
#include "figures/comparison_text.h"
#include "figures/detail_values.h"
#include "figures/metrics.h"
#include "figures/tax_tables.h"

#include "whatif/compare_session.h"
#include "whatif/grid_controls.h"
#include "whatif/grid_model.h"
#include "whatif/grid_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace corvantis::monkey {

namespace {

// Compares bits and not values, so 0.0 differs from -0.0, and a NaN equals a NaN of the same bits,
// which == would deny.
bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A missing label gives a text such as <no year_val>, so it surfaces as an ordinary mismatch and
// not as a null pointer.
std::string text_of(QWidget* window, const QString& name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text().toStdString() : "<no " + name.toStdString() + ">";
}

// The names must stand in the order of detail_texts. The first five labels are in the left half of
// the box and the rest in the right: with prefix m, index 0 is ml_cost_basis_val and index 5 is
// mr_gains_val.
std::string box_mismatch(QWidget* results, const char* prefix, const detail_texts& expected) {
    static constexpr const char* names[detail_field_count] = {
        "cost_basis_val", "year_val", "age_val", "withdraw_val", "post_tax_val",
        "gains_val",      "tax_val",  "cum_val", "after_val",    "cum_post_tax_val",
    };
    for (std::size_t i = 0; i < detail_field_count; ++i) {
        const QString name = QString("%1%2_%3").arg(prefix, i < 5 ? "l" : "r", names[i]);
        const std::string shown = text_of(results, name);
        if (shown != expected[i])
            return name.toStdString() + " shows \"" + shown + "\", expected \"" + expected[i] + '"';
    }
    return {};
}

// The objects a window owns, not counting the windows it opened (each is counted on its own).
qsizetype owned_objects(const QObject* owner) {
    qsizetype count = 0;
    for (const QObject* child : owner->children()) {
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow())
            continue;
        // A status bar makes the timer of its messages at the first one, and keeps it.
        if (qobject_cast<const QTimer*>(child) && qobject_cast<const QStatusBar*>(owner))
            continue;
        // Counts the child itself and everything below it, so a child with two plain children adds
        // 3.
        count += 1 + owned_objects(child);
    }
    return count;
}

// The entry of window in the middle of an edit: it holds the keyboard, and leaving it has yet to count.
const QLineEdit* edited_entry(const QWidget* window) {
    // focusWidget may be null or another kind of widget, and the cast gives null for both.
    return qobject_cast<const QLineEdit*>(window->focusWidget());
}

// Counts plans by their name entries. The anchors keep out longer names that merely contain the
// pattern, and the static expression is compiled only once.
qsizetype plans_in(const QWidget* window) {
    static const QRegularExpression plan_name(QStringLiteral("^plan_name_\\d+$"));
    return window->findChildren<QLineEdit*>(plan_name).size();
}

bool same_axis(const grid_axis& a, const grid_axis& b) {
    return a.field == b.field && same(a.from, b.from) && same(a.to, b.to) && same(a.step, b.step);
}

// The order of the tests matters: the optionals are read only once both sides are known to have a
// value or to lack one. The base plan is left out because the caller builds its request from the
// shown grid's own base, so comparing it would tell nothing.
bool same_request(const grid_request& a, const grid_request& b) {
    return same_axis(a.rows, b.rows) && a.columns.has_value() == b.columns.has_value() &&
           (!a.columns || same_axis(*a.columns, *b.columns)) && a.figure == b.figure &&
           a.inflation_percent.has_value() == b.inflation_percent.has_value() &&
           (!a.inflation_percent || same(*a.inflation_percent, *b.inflation_percent));
}

} // namespace

// Checks for each column that the entries, the plan the session holds and the figures on show
// belong together. The edit_taken flag says that the session has already taken in what was typed,
// so no column is excused.
std::string compare_window_mismatch(QWidget* window, bool edit_taken) {
    const compare_session* session = nullptr;
    for (QObject* child : window->children())
        if ((session = dynamic_cast<const compare_session*>(child)))
            break;
    if (!session)
        return "a Compare Plans window without its session";
    const std::vector<column_widgets>& columns = session->columns();
    // The counts must agree before the loop, which uses one index for both the columns and the
    // plans.
    if (columns.size() != session->plans().size() || plans_in(window) != qsizetype(columns.size()))
        return std::to_string(columns.size()) + " columns for " + std::to_string(session->plans().size()) +
               " plans";
    const QLineEdit* edited = edit_taken ? nullptr : edited_entry(window);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const column_widgets& column = columns[c];
        // The whole column is skipped and not just the entry, since its figures also wait for the
        // edit to be finished.
        const bool editing =
            edited && (edited == column.name || std::find(column.entries.begin(), column.entries.end(),
                                                          edited) != column.entries.end());
        if (editing)
            continue;
        const plan_column& held = session->plans()[c];
        const std::string where = "column " + std::to_string(c) + " (" + held.name.toStdString() + ")";
        // Compares texts and not numbers, so 10,000 and 10000 count as different plans.
        if (const plan typed = plan_of(column); typed != held.texts) {
            std::string texts;
            for (std::size_t i = 0; i < form_field_count; ++i)
                if (typed.fields[i] != held.texts.fields[i])
                    texts += std::string(" ") + form_fields[i].object_name + " holds \"" +
                             typed.fields[i].toStdString() + "\", the plan \"" +
                             held.texts.fields[i].toStdString() + '"';
            // When the plans differ but no field text does, the check box is what remains.
            return where + ": the entries hold other texts than the plan computed:" +
                   (texts.empty() ? std::string(" Do Not Derisk") : texts);
        }
        // The session holds the name without outer spaces, which the entry may still show.
        if (column.name->text().trimmed() != held.name)
            return where + ": the name entry says \"" + column.name->text().toStdString() + '"';
        // The figures worked out below are nominal, so they are comparable only while no inflation
        // is set.
        if (session->inflation())
            continue;
        // Computed anew from the entries and not taken from the session, so a stale result held
        // there is caught too. A plan without nominal figures must show empty cells.
        const plan_column fresh = column_of(held.name, plan_of(column));
        for (const figure_facts& facts : plan_figures) {
            const QString shown = column.values[static_cast<std::size_t>(facts.figure)]->text();
            const QString expected =
                fresh.nominal ? QString::fromStdString(figure_value_text(*fresh.nominal, facts.figure))
                              : QString();
            if (shown != expected)
                return where + ": " + facts.key + " shows \"" + shown.toStdString() + "\", expected \"" +
                       expected.toStdString() + '"';
        }
    }
    return {};
}

// Reads the controls as the window would and asks whether the grid on show answers them. An
// unfinished edit excuses the whole window here, because one entry can change every cell.
std::string sensitivity_window_mismatch(QWidget* window, bool edit_taken) {
    if (!edit_taken && edited_entry(window))
        return {};
    const auto box = [window](const char* name) {
        auto* entry = window->findChild<QLineEdit*>(QString::fromUtf8(name));
        return entry ? entry->text().toStdString() : std::string("<none>");
    };
    const auto field = [window](const char* name) {
        auto* selector = window->findChild<QComboBox*>(QString::fromUtf8(name));
        // The selector's index is used as the enum value, so its items must stand in the order of
        // form_field.
        return static_cast<form_field>(selector ? selector->currentIndex() : 0);
    };
    control_texts texts;
    texts.rows = {field("rows_field"), box("rows_from"), box("rows_to"), box("rows_step")};
    texts.columns = {field("columns_field"), box("columns_from"), box("columns_to"), box("columns_step")};
    texts.figure = static_cast<plan_figure>(window->findChild<QComboBox*>("figure_selector")->currentIndex());
    texts.todays_dollars = window->findChild<QCheckBox*>("todays_dollars_check")->isChecked();
    texts.inflation = box("inflation_entry");
    auto* table = dynamic_cast<grid_table*>(window->findChild<QWidget*>("grid_table"));
    if (!table)
        return "a Sensitivity window without its grid";
    const sensitivity_grid* shown = table->cells()->grid();
    // The window has no entries here for the base plan, so the shown grid lends its own. Without a
    // grid an empty base has to do.
    const auto described = read_controls(texts, shown ? shown->request().base : plan_texts{});
    // The result is either a refusal text or a request. A refusal agrees with an empty window and
    // a request with a shown grid; the two crossed pairs are mismatches.
    if (const auto* refusal = std::get_if<std::string>(&described))
        return shown ? "a grid is shown for controls refused with " + *refusal : std::string();
    if (!shown)
        return "no grid is shown for controls that describe one";
    if (!same_request(std::get<grid_request>(described), shown->request()))
        return "the grid shown is not the one its controls describe";
    return {};
}

// The message depends on the text typed in the field, so it is built again for each field from
// what the form reader gives and compared whole. The result is the first field that matches, or no
// value.
std::optional<form_field> misplaced_comma_field(const QString& text, const field_text_reader& form) {
    for (const field_facts& f : form_fields) {
        const form_field field = f.field;
        if (text == QString::fromStdString(misplaced_comma_message(field, form(field))))
            return field;
    }
    return std::nullopt;
}

bool is_input_error_message(const QString& text, const field_text_reader& form) {
    // The general message may name the fields to check on a second line.
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    // Everything after the first line break, so a third line would be part of it and must still
    // fit the pattern. The general message is accepted alone or followed by a line such as "Check:
    // End Age."
    const QString rest = text.section(QLatin1Char('\n'), 1);
    if (first == QString::fromUtf8(msg_invalid_numbers))
        return rest.isEmpty() ||
               (rest.startsWith(QStringLiteral("Check: ")) && rest.endsWith(QLatin1Char('.')));
    // These are compared with the whole text, so a second line after one of them is not accepted.
    for (const std::string& message :
         {std::string(msg_end_age), msg_end_age_limit(), std::string(msg_period), msg_period_limit(),
          std::string(msg_too_large), std::string(msg_end_value_too_large),
          std::string(msg_distribution_too_large), std::string(msg_growing_balance_too_large)})
        if (text == QString::fromStdString(message))
            return true;
    return misplaced_comma_field(text, form).has_value();
}

// Names the first field in which s, the projection shown, departs from e, the expected one.
// Doubles are compared bit for bit, so even a difference in the last digit counts.
std::string figures_mismatch(const projection& e, const projection& s) {
    for (const field_facts& f : form_fields)
        if (whole_input_value(e, f.field) != whole_input_value(s, f.field) ||
            !same(input_value(e, f.field), input_value(s, f.field)))
            return std::string("the shown projection differs in ") + f.key;
    // The two sizes belong in this list because the loops below run to the size of e and index s
    // with the same number. They are reached only when the sizes are equal.
    const std::pair<const char*, bool> scalars[] = {
        {"do_not_derisk", e.do_not_derisk == s.do_not_derisk},
        {"years", e.years == s.years},
        {"growth_rate", same(e.growth_rate, s.growth_rate)},
        {"tax_rate", same(e.tax_rate, s.tax_rate)},
        {"distribution_growth_rate", same(e.distribution_growth_rate, s.distribution_growth_rate)},
        {"final_value", same(e.final_value, s.final_value)},
        {"total_invested", same(e.total_invested, s.total_invested)},
        {"gains", same(e.gains, s.gains)},
        {"tax_on_gains", same(e.tax_on_gains, s.tax_on_gains)},
        {"net_value", same(e.net_value, s.net_value)},
        {"max_annual_distribution", same(e.max_annual_distribution, s.max_annual_distribution)},
        {"taxable_fraction", same(e.taxable_fraction, s.taxable_fraction)},
        {"tax_on_distribution_year", same(e.tax_on_distribution_year, s.tax_on_distribution_year)},
        {"total_tax_on_distributions", same(e.total_tax_on_distributions, s.total_tax_on_distributions)},
        {"total_net_distributions", same(e.total_net_distributions, s.total_net_distributions)},
        {"max_distribution_results size",
         e.max_distribution_results.size() == s.max_distribution_results.size()},
        {"desired_results size", e.desired_results.size() == s.desired_results.size()},
    };
    for (const auto& [name, equal] : scalars)
        if (!equal)
            return std::string("the shown projection differs in ") + name;
    for (std::size_t i = 0; i < e.max_distribution_results.size(); ++i) {
        const auto& a = e.max_distribution_results[i];
        const auto& b = s.max_distribution_results[i];
        if (a.year != b.year || !same(a.balance, b.balance))
            return "the shown projection differs in max_distribution_results[" + std::to_string(i) + "]";
    }
    for (std::size_t i = 0; i < e.desired_results.size(); ++i) {
        const desired_row& a = e.desired_results[i];
        const desired_row& b = s.desired_results[i];
        if (a.year != b.year || a.age != b.age || !same(a.pre_tax, b.pre_tax) ||
            !same(a.tax_year, b.tax_year) || !same(a.cumulative_tax, b.cumulative_tax) ||
            !same(a.net_distribution, b.net_distribution) || !same(a.balance_after, b.balance_after))
            return "the shown projection differs in desired_results[" + std::to_string(i) + "]";
    }
    return {};
}

// The shown texts are compared with texts built from the given projection, for whichever years the
// two selectors stand on at the moment.
std::string results_window_mismatch(QWidget* results, const projection& shown) {
    for (const metric_cell& cell : metric_cells(shown)) {
        const std::string text = text_of(results, cell.name);
        if (text != cell.value)
            return std::string(cell.name) + " shows \"" + text + "\", expected \"" + cell.value + '"';
    }
    auto* max_selector = results->findChild<QComboBox*>("max_dist_selector");
    auto* desired_selector = results->findChild<QComboBox*>("desired_year_selector");
    if (!max_selector || !desired_selector)
        return "a year selector is missing";
    const int max_index = max_selector->currentIndex();
    // The selector counts from 0 and the box from year 1, so index 0 asks for the texts of year 1.
    if (std::string mismatch = box_mismatch(results, "m", max_box_texts(shown, max_index + 1));
        !mismatch.empty())
        return "max box, year index " + std::to_string(max_index) + ": " + mismatch;
    const int desired_index = desired_selector->currentIndex();
    // Here the index is passed as it is, since it names a row and not a year.
    const detail_texts desired = desired_box_texts(shown, cumulative_net_distributions(shown), desired_index);
    if (std::string mismatch = box_mismatch(results, "d", desired); !mismatch.empty())
        return "desired box, row " + std::to_string(desired_index) + ": " + mismatch;
    return {};
}

std::string tax_guide_mismatch(QWidget* guide) {
    auto* selector = guide->findChild<QComboBox*>("filing_status_selector");
    auto* table = guide->findChild<QWidget*>("bracket_table");
    if (!selector || !table)
        return "the filing-status selector or the bracket table is missing";
    const int index = selector->currentIndex();
    // The range is checked before the index is used, which also covers -1, the index of a selector
    // with nothing chosen. The same index then serves as the filing_status, so both lists must
    // keep one order.
    if (index < 0 || static_cast<std::size_t>(index) >= tax_brackets().size() ||
        selector->currentText() != QString::fromUtf8(tax_brackets()[static_cast<std::size_t>(index)].name))
        return "the selector shows \"" + selector->currentText().toStdString() + "\" at index " +
               std::to_string(index);
    const auto rows = bracket_table_rows(static_cast<filing_status>(index));
    qsizetype visible = 0;
    for (QLabel* cell : table->findChildren<QLabel*>())
        visible += cell->isVisibleTo(guide) ? 1 : 0;
    // Each row has two cells. The count catches cells left over from a status with more brackets,
    // which the loop below would never look at.
    if (visible != 2 * static_cast<qsizetype>(rows.size()))
        return std::to_string(visible) + " visible cells for " + std::to_string(rows.size()) + " rows";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string texts[2] = {rows[r].first, rows[r].second};
        for (int c = 0; c < 2; ++c) {
            auto* cell = table->findChild<QLabel*>(QString("bracket_%1_%2").arg(r).arg(c));
            QString shown = cell ? cell->text() : QString("<none>");
            // A label may break its text over several lines, which the expected text does not, so
            // line breaks count as spaces.
            shown.replace('\n', ' ');
            if (shown.toStdString() != texts[c])
                return "bracket cell " + std::to_string(r) + "," + std::to_string(c) + " shows \"" +
                       shown.toStdString() + "\", expected \"" + texts[c] + '"';
        }
    }
    return {};
}

// Looks for widgets that outlive their use: a tree without the main window at its top, a closed
// window still in memory, and a window that gathers objects while it stays open.
std::string ownership_check::check(QWidget* root) {
    // Entries of dead windows must go first. The key holds an address, and a new window may be
    // given the address of a freed one and would then be measured against the wrong count.
    std::erase_if(first_counts_, [](const auto& entry) { return entry.second.alive.isNull(); });
    for (QWidget* widget : QApplication::allWidgets()) {
        QWidget* top = widget;
        while (top->parentWidget())
            top = top->parentWidget();
        if (top != root)
            return "a widget outside the main window is alive: " + widget->objectName().toStdString() + " (" +
                   widget->metaObject()->className() + ")";
        if (!widget->isWindow())
            continue;
        if (!widget->isVisible()) {
            // Hidden popups are allowed, since Qt keeps some for later use, such as the list of a
            // combo box.
            if (widget->windowType() != Qt::Popup)
                return "a closed window is still alive: " + widget->objectName().toStdString();
            continue;
        }
        const qsizetype objects = owned_objects(widget);
        // The number of plans is part of the key because adding a plan rightly adds objects.
        // try_emplace leaves an existing entry alone, so the first count remains the measure:
        // after a first 120, a later 121 is reported and 119 is not.
        auto [entry, first] =
            first_counts_.try_emplace({widget, plans_in(widget)}, seen_window{widget, objects});
        if (!first && objects > entry->second.objects)
            return widget->objectName().toStdString() + " owns " + std::to_string(objects) +
                   " objects, up from " + std::to_string(entry->second.objects) + " when it was first seen";
    }
    return {};
}

} // namespace corvantis::monkey
