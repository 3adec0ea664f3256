/*
 * Turns the texts of one compared plan into results, and those into what is shown of it. recompute
 * leaves either a projection or a refusal in the column, and view_of reads that outcome, so it
 * must follow recompute after a change of the texts.
 */
#include "whatif/plan_column.h"

#include "engine/calculation.h"
#include "figures/comparison_graph.h"
#include "ui/format_entry.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace corvantis {

namespace {

// The reader refers to texts, which must outlive it.
field_text_reader reader_of(const plan& texts) {
    return [&texts](form_field field) { return texts.fields[static_cast<std::size_t>(field)].toStdString(); };
}

bool all_finite(const std::vector<graph_point>& points) {
    return std::all_of(points.begin(), points.end(),
                       [](const graph_point& p) { return std::isfinite(p.value); });
}

} // namespace

void recompute(plan_column& column) {
    const plan& texts = column.texts;
    auto outcome = run_calculation(reader_of(texts), [&texts] { return texts.do_not_derisk; });
    if (auto* message = std::get_if<std::string>(&outcome)) {
        // The former projection is dropped, so view_of cannot show old figures for refused texts.
        column.nominal = nullptr;
        column.refusal = describe_input_error(*message, reader_of(texts));
        return;
    }
    column.nominal = std::get<std::shared_ptr<const projection>>(std::move(outcome));
    column.refusal = {};
}

plan_column column_of(const QString& name, const plan& texts) {
    plan_column column{name, texts, nullptr, {}};
    recompute(column);
    return column;
}

plan plan_of_inputs(const projection_inputs& inputs) {
    plan texts;
    for (const field_facts& facts : form_fields)
        texts.fields[static_cast<std::size_t>(facts.field)] =
            formatted_entry_text(QString::fromStdString(input_text(inputs, facts.field)));
    texts.do_not_derisk = inputs.do_not_derisk;
    return texts;
}

// Tries names in order, so gaps are filled: with Plan A and Plan C taken it gives Plan B.
QString fresh_plan_name(const std::vector<plan_column>& columns) {
    const auto taken = [&columns](const QString& name) {
        return std::any_of(columns.begin(), columns.end(),
                           [&name](const plan_column& c) { return c.name == name; });
    };
    for (int n = 1;; ++n) {
        const QString name =
            n <= 26 ? QStringLiteral("Plan %1").arg(QChar(u'A' + n - 1)) : QStringLiteral("Plan %1").arg(n);
        if (!taken(name))
            return name;
    }
}

column_view view_of(const plan_column& column, const todays_dollars* rule) {
    column_view view;
    if (!column.nominal) {
        view.refusal = column.refusal.text;
        return view;
    }
    if (!rule) {
        // The cast copies just the headline part of the projection.
        view.figures = static_cast<const headline_figures&>(*column.nominal);
        view.balances = balance_by_age(*column.nominal, nullptr);
        return view;
    }
    const projection deflated = in_todays_dollars(*column.nominal, *rule);
    std::vector<graph_point> balances = balance_by_age(*column.nominal, rule);
    // One value that is not finite withholds the whole view, so figures and balances are shown
    // together or not at all.
    if (!all_figures_finite(deflated) || !all_finite(balances)) {
        view.refusal = QString::fromUtf8(msg_todays_dollars_too_large);
        return view;
    }
    view.figures = static_cast<const headline_figures&>(deflated);
    view.balances = std::move(balances);
    return view;
}

} // namespace corvantis
