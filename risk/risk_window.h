// The Market Risk window: will the plan on screen last, at a glance. Its controls set how the plan is run
// against many markets; the headline, the fan of balances by age, the ages at which paths run out and, for
// historical sequences, every start year from the worst follow each change, computed off the event thread.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <memory>

class QWidget;

namespace corvantis {

inline constexpr const char* risk_window_title = "Market Risk";

// Builds and shows a Market Risk window for the plan (a validated projection), a child of parent; returns it
// for tests. It opens with the settings last used in this run of the program, or the defaults of the rules.
QWidget* open_market_risk(QWidget* parent, std::shared_ptr<const projection> plan,
                          const dialog_services& dialogs);

} // namespace corvantis
