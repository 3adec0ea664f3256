// The Market Risk window's File menu: Export as CSV… (Ctrl+E), Save Report as PDF… (Ctrl+Shift+S), Print…
// (Ctrl+P) and Close (Ctrl+W). The first three act on the run the window shows, and wait for it.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"
#include "ui/file_dialogs.h"

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace corvantis {

inline constexpr const char* export_risk_title = "Export as CSV";
inline constexpr const char* save_risk_report_title = "Save Report as PDF";

// What the menu acts on: the plan and the run shown (null while none is shown whole), and whether it is
// shown in today's dollars.
struct shown_run {
    std::shared_ptr<const projection> plan;
    std::shared_ptr<const risk_result> result;
    bool todays_dollars = false;
};

struct risk_file_actions {
    QAction* export_csv = nullptr;
    QAction* save_report = nullptr;
    QAction* print = nullptr;
};

risk_file_actions add_risk_menu(QWidget* window, std::function<shown_run()> shown,
                                const dialog_services& dialogs);

// Whether there is a run shown whole to be written.
void enable_risk_actions(const risk_file_actions& actions, bool enabled);

// "myplan market risk.csv", or "market risk.csv" for a plan without a file.
QString risk_csv_name(const QString& plan_name);

} // namespace corvantis
