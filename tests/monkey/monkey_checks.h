// What must hold after every step of the monkey, each check returning what it found wrong, or nothing.
#pragma once

#include "engine/projection.h"
#include "engine/validation.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace corvantis::monkey {

// Every message an "Input Error" box may show, for the form as it stands.
bool is_input_error_message(const QString& text, const field_text_reader& form);

// The field whose misplaced comma the message names, if that is what it is.
std::optional<form_field> misplaced_comma_field(const QString& text, const field_text_reader& form);

// Names the first figure in which the two projections differ, bit for bit.
std::string figures_mismatch(const projection& expected, const projection& shown);

// The metrics grid and both detail boxes, at the years their selectors show, against the projection.
std::string results_window_mismatch(QWidget* results, const projection& shown);

// The visible bracket table against the figures of the filing status its selector shows.
std::string tax_guide_mismatch(QWidget* guide);

// Compare Plans: every column holds in its session what its entries hold, and in nominal dollars shows the
// figures of those texts computed afresh; the column being edited counts only once an action took the edit.
std::string compare_window_mismatch(QWidget* window, bool edit_taken);

// Sensitivity: the grid shown is the one the controls describe, or none when they describe none; while a box
// is being edited, only once an action took the edit.
std::string sensitivity_window_mismatch(QWidget* window, bool edit_taken);

// Live widgets stay within what is open: every widget belongs to the main window, a hidden window is only a
// closed drop-down list or menu, and no open window owns more objects (widgets, layouts, timers) than it
// did when first seen with as many plans (Compare Plans grows a column a plan), however long it stays open.
class ownership_check {
  public:
    std::string check(QWidget* root);
    std::size_t windows_seen() const { return first_counts_.size(); }

  private:
    struct seen_window {
        QPointer<QWidget> alive;
        qsizetype objects = 0;
    };
    std::map<std::pair<const QWidget*, qsizetype>, seen_window> first_counts_;
};

} // namespace corvantis::monkey
