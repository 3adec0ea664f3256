// The main window's menus and what they do with plans: a plan file fills the form as if typed, and saving
// stores the form as it stands.
#pragma once

#include "app/main_window.h"
#include "files/plan_file.h"

#include <QString>

#include <memory>

class QWidget;

namespace corvantis {

inline constexpr const char* open_plan_title = "Open Plan";
inline constexpr const char* save_plan_title = "Save Plan";

// The texts and the check box as they stand.
plan plan_of(const main_form& form);

// Every field as if the plan's text had been typed and the field left; nothing is calculated.
void fill_form(const main_form& form, const plan& opened);

// The window's plan file: where the last plan was opened from or saved to, where the next save starts.
struct plan_place {
    QString path;
};

// Opens path into the form, or tells why not and leaves the form as it was. True when the form was filled.
bool open_plan_into(QWidget* root, const main_form& form, const app_services& services, plan_place& place,
                    const QString& path);

// File: Open Plan… (Ctrl+O), Save Plan… (Ctrl+S), Quit (Ctrl+Q); Help: About Corvantis. Returns the window's
// plan place, which the menus share with start-up's opening of a plan named on the command line.
std::shared_ptr<plan_place> add_main_menus(QWidget* root, const main_form& form,
                                           const app_services& services);

// Version, licence and the disclaimer's text.
QString about_text();

} // namespace corvantis
