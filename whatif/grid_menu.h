// The Sensitivity window's File menu: Export Grid as CSV… (Ctrl+E), Save Grid Report as PDF… (Ctrl+Shift+S),
// Print… (Ctrl+P) and Close (Ctrl+W). The first three need every cell, so they wait for the grid to finish.
#pragma once

#include "engine/plan_figures.h"
#include "ui/file_dialogs.h"

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace corvantis {

class grid_model;
class sensitivity_grid;

inline constexpr const char* export_grid_title = "Export Grid as CSV";
inline constexpr const char* save_grid_report_title = "Save Grid Report as PDF";

// An action asked for while its grid is still being computed, kept until that grid is whole.
struct waiting_action {
    std::shared_ptr<const sensitivity_grid> grid;
    std::function<void()> act;
};

struct grid_file_actions {
    QAction* export_csv = nullptr;
    QAction* save_report = nullptr;
    QAction* print = nullptr;
    std::shared_ptr<waiting_action> waiting;
};

// Adds the menu bar above the window's content; the entries act on the grid the model shows.
grid_file_actions add_grid_menu(QWidget* window, const grid_model* model, const dialog_services& dialogs);

// Enabled while the model's grid is there whole to be written. An action asked for with an edit in progress
// waits for the grid of that edit, and runs once it is whole; a grid replaced meanwhile drops it.
void enable_file_actions(const grid_file_actions& actions, const grid_model& model);

// "myplan sensitivity max_annual_distribution.csv", without "myplan " for a plan without a file.
QString grid_csv_name(const QString& plan_name, plan_figure figure);

} // namespace corvantis
