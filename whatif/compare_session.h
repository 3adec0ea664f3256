// What a Compare Plans window holds while it is open: its plans, the money it shows them in, and the widgets
// that show them. Every change goes through here, so the table, the graph and the exports never disagree.
#pragma once

#include "engine/todays_dollars.h"
#include "files/comparison_file.h"
#include "ui/file_dialogs.h"
#include "whatif/neighbour_results.h"
#include "whatif/plan_column.h"
#include "whatif/plan_table.h"

#include <QObject>
#include <QPointer>

#include <memory>

#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvantis {

class comparison_canvas;

inline constexpr const char* save_comparison_title = "Save Comparison";
inline constexpr const char* save_column_title = "Save Column as Plan";
inline constexpr const char* comparison_filter = "Corvantis comparisons (*.corvantis-comparison)";

// The widgets of the today's-dollars row.
struct money_controls {
    QCheckBox* todays_dollars = nullptr;
    QLineEdit* inflation = nullptr;
    QLabel* note = nullptr; // "in today's dollars at 2.5 % inflation", or why the rate is refused
};

// The window's entries for the commands that the number of plans can disable; its buttons follow them.
struct plan_commands {
    QAction* add_variant = nullptr;
    QAction* add_plan_from_file = nullptr;
    QAction* remove_plan = nullptr;
};

class compare_session : public QObject {
    Q_OBJECT

  public:
    compare_session(QWidget* window, dialog_services dialogs, plan_opener open_results = {});

    // The places the session fills: the table is rebuilt in its cell of the grid as plans come and go.
    void attach(QGridLayout* grid, int table_row, money_controls money, comparison_canvas* canvas,
                QLabel* panel);
    void add_plan(plan_column column);
    // The entries enabled and explained as plans come and go.
    void set_commands(plan_commands commands) { commands_ = commands; }
    const plan_commands& commands() const { return commands_; }

    // Each action of the window first takes the edit in progress, as leaving its field would: it acts on
    // what was typed.
    void add_variant();
    void add_plan_from_file();
    // Removes the plan whose column holds the keyboard focus; the last plan stays.
    void remove_focused_plan();
    void money_changed();
    void finish_editing();

    // The window as a file holds it: every column's name and texts as its entries hold them, and the money.
    comparison current() const;
    // Shows the comparison's money; its plans are added with add_plan.
    void show_money(const comparison& opened);
    // Asks where, writes the file and tells it in the status bar; true once saved.
    bool save_comparison();
    // The column that holds the keyboard, or the first when none does, as a plan file named after it.
    void save_column_as_plan();
    // The column that holds the keyboard, or the first, in a results window titled with what differs from the
    // first plan; a refused column tells its Input Error instead.
    void open_focused_plan();
    bool opens_results() const { return static_cast<bool>(open_results_); }
    // What the window holds now is what its file holds, or what it opened with; path is "" without a file.
    void settle(const QString& path);
    // Unsaved edits are asked about, as the main window asks; true when the window may close.
    bool may_close();

    const std::vector<plan_column>& plans() const { return plans_; }
    const std::vector<column_view>& views() const { return views_; }
    // The rate every money figure is shown at, or none for nominal figures.
    std::optional<double> inflation() const { return inflation_; }
    const std::vector<column_widgets>& columns() const { return table_->columns(); }
    QWidget* window() const { return window_; }
    const dialog_services& dialogs() const { return dialogs_; }

  private:
    // Tab order, figure keys, figures and actions after a column came or went; the keyboard to that column.
    void relink_table(int focus_column);
    void plan_edited(int column);
    void plan_renamed(int column);
    void show_views();
    // The panel under the graph, and what a listener hears of the graph, at the cursor's age.
    void show_balances(std::int64_t age);
    void show_all();
    void update_actions();
    void grow_to_content();
    int focused_column() const;
    // The column holding the keyboard, else the first.
    std::size_t column_in_hand() const;
    void refresh_modified();
    bool write_to(const QString& path);
    void show_saved(const QString& path);

    QWidget* window_;
    dialog_services dialogs_;
    plan_opener open_results_;
    std::vector<plan_column> plans_;
    std::vector<column_view> views_;
    std::optional<double> inflation_;
    std::unique_ptr<plan_table> table_;
    QPointer<QObject> figure_keys_;
    money_controls money_;
    plan_commands commands_;
    comparison_canvas* canvas_ = nullptr;
    QLabel* panel_ = nullptr;
    QString path_;
    comparison settled_;
};

// "Compare Plans[*]", or "two plans[*] — Compare Plans" for a window with the file two
// plans.corvantis-comparison.
QString compare_window_title_of(const QString& path);

} // namespace corvantis
