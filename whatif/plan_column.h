// One plan of the Compare Plans window without its widgets: its name, the texts its entries hold, what they
// compute to, and what the window shows of it in the money chosen.
#pragma once

#include "engine/projection.h"
#include "engine/todays_dollars.h"
#include "figures/graph.h"
#include "files/plan_file.h"
#include "ui/input_check.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace corvantis {

struct plan_column {
    QString name;
    plan texts;
    std::shared_ptr<const projection> nominal; // null while the texts are refused
    input_error refusal;                       // its text is empty while the plan computes
};

// The column computed from its texts as Calculate computes the form: the same reading order, messages and
// refusal of figures too large for a double.
void recompute(plan_column& column);

// A computed column of a plan's texts.
plan_column column_of(const QString& name, const plan& texts);

// The entries' texts of validated inputs, each as the form shows it once left: "10,000", "7.5".
plan plan_of_inputs(const projection_inputs& inputs);

// "Plan A", "Plan B", …: the first letter's name that no column has; past Z, "Plan 27" and on.
QString fresh_plan_name(const std::vector<plan_column>& columns);

// What the window shows of a column: every figure and balance in one kind of money, or why there are none.
struct column_view {
    std::optional<headline_figures> figures;
    std::vector<graph_point> balances;
    QString refusal;
};

// Nominal without a rule; with one, every figure and balance in today's dollars, or the refusal of figures
// that cannot be deflated within a double.
column_view view_of(const plan_column& column, const todays_dollars* rule);

} // namespace corvantis
