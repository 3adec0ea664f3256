// The Compare Plans window: one to six plans side by side, each in a column of entries that behave as the
// form's, their figures with the differences from the first plan, optionally in today's dollars, and one
// graph of their balances by age.
#pragma once

#include "files/comparison_file.h"
#include "files/plan_file.h"
#include "ui/file_dialogs.h"
#include "whatif/neighbour_results.h"

#include <QString>

class QWidget;

namespace corvantis {

inline constexpr const char* compare_window_title = "Compare Plans";

// Builds and shows a new window, a child of parent, with the plan of these texts as its first plan; returns
// it for tests. The texts need not compute: a refused plan shows its Input Error in its own column. A column
// opens in a results window through open_results, when one is given.
QWidget* open_compare_window(QWidget* parent, const QString& first_name, const plan& first,
                             const dialog_services& dialogs = {}, const plan_opener& open_results = {});

// The same with every plan of a comparison and its money, as the file at path holds them; closing the window
// asks only about what changed since.
QWidget* open_compare_window(QWidget* parent, const comparison& opened, const QString& path,
                             const dialog_services& dialogs = {}, const plan_opener& open_results = {});

} // namespace corvantis
