// The main window's menus and what they do with plans: a plan file fills the form as if typed, saving stores
// the form as it stands, and edits not yet saved are never dropped without asking.
#pragma once

#include "app/main_window.h"
#include "files/plan_file.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace corvantis {

inline constexpr const char* open_plan_title = "Open Plan";
inline constexpr const char* save_plan_title = "Save Plan";

// The texts and the check box as they stand.
plan plan_of(const main_form& form);

// Every field as if the plan's text had been typed and the field left; nothing is calculated.
void fill_form(const main_form& form, const plan& opened);

// The window's plan file: where the last plan was opened from or saved to, and the form as it was then.
struct plan_place {
    QString path;
    std::optional<plan> saved;
};

// Whether closing or opening would lose something: the form differs from the plan last opened or saved, or,
// when there is none, a field holds text.
bool form_modified(const plan& shown, const plan_place& place);

// "myplan[*] — Corvantis", or the designed "Corvantis[*]" while the plan has no file; Qt shows [*] as a
// mark while the window is modified.
QString main_window_title(const QString& plan_name);

// "Save changes to myplan?", or "Save changes to Untitled?" for a plan without a file.
QString save_changes_question(const QString& plan_name);

// Opens path into the form, or tells why not and leaves the form as it was. True when the form was filled.
bool open_plan_into(QWidget* root, const main_form& form, const app_services& services, plan_place& place,
                    const QString& path);

// File: Open Plan… (Ctrl+O), Save Plan… (Ctrl+S), Quit (Ctrl+Q); Plan: Compare Plans… (Ctrl+K), Sensitivity
// Grid… (Ctrl+G); Help: How the Calculation Works, About Corvantis. Closing root asks first when the form
// holds unsaved changes. Returns the window's plan place, which the menus share with start-up's opening of a
// plan named on the command line.
std::shared_ptr<plan_place> add_main_menus(QWidget* root, const main_form& form,
                                           const app_services& services);

} // namespace corvantis
