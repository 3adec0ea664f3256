/*
 * Ties the form to plan files and to the closing of the window. plan_of takes a snapshot of the
 * form, and form_modified compares it with the one kept in plan_place, which settle_at renews
 * after a successful open or save. The title's mark follows from that comparison, as does the
 * question settle_unsaved asks before Open Plan… or closing goes on. The handlers made in
 * add_main_menus share one plan_place, so what one of them settles the others see.
 */
#include "app/plan_actions.h"

#include "app/help_menu.h"
#include "app/plan_menu.h"
#include "ui/format_entry.h"
#include "ui/input_check.h"
#include "ui/menus.h"
#include "ui/window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace corvantis {

namespace {

void refresh_title(QWidget* root, const main_form& form, const plan_place& place) {
    root->setWindowModified(form_modified(plan_of(form), place));
}

// The form now is the plan at path.
void settle_at(QWidget* root, const main_form& form, const app_services& services, plan_place& place,
               const QString& path) {
    // Absolute, so a later save reaches the same file whatever the working directory is by then.
    place.path = QFileInfo(path).absoluteFilePath();
    // Taken from the form, not from the file: fill_form may have regrouped a stored 10000 as
    // 10,000, and that must not count as an edit.
    place.saved = plan_of(form);
    services.files.places->plan_name = QFileInfo(path).completeBaseName();
    services.files.places->remember(place.path);
    root->setWindowTitle(main_window_title(services.files.places->plan_name));
    // Saving changes no text and so sends no signal, and the signals of an open came while
    // place.saved was still the old plan; the mark has to be brought up to date here.
    refresh_title(root, form, place);
}

bool save_to(QWidget* root, const main_form& form, const app_services& services, plan_place& place,
             const QString& path) {
    // An empty string means success. On failure place stays as it was, so the edits still count as
    // unsaved.
    const QString error = write_plan_file(path, plan_of(form));
    if (!error.isEmpty()) {
        services.tell(root, message_kind::error, QString::fromUtf8(save_plan_title), error);
        return false;
    }
    settle_at(root, form, services, place, path);
    return true;
}

// True when the plan was saved.
bool save_plan(QWidget* root, const main_form& form, const app_services& services, plan_place& place) {
    const file_places& places = *services.files.places;
    const QString path =
        services.files.save(root, {QString::fromUtf8(save_plan_title), QString::fromUtf8(plan_filter),
                                   places.suggest(plan_file_name(places.plan_name), QDir::homePath()),
                                   QString::fromUtf8(plan_extension)});
    // An empty path means no file was chosen; it gives false, as a failed write does.
    return !path.isEmpty() && save_to(root, form, services, place, path);
}

// Asks about unsaved changes before they would be lost. True when the caller may go on.
bool settle_unsaved(QWidget* root, const main_form& form, const app_services& services, plan_place& place) {
    if (!form_modified(plan_of(form), place))
        return true;
    switch (services.files.ask_save(root, save_changes_question(services.files.places->plan_name))) {
    // False from a failed or abandoned save stops the caller too, so the edits stay in the form.
    case save_answer::save:
        // A plan with a file is saved there; one without asks where, as Save Plan… does.
        return place.path.isEmpty() ? save_plan(root, form, services, place)
                                    : save_to(root, form, services, place, place.path);
    case save_answer::discard:
        return true;
    case save_answer::cancel:
        break;
    }
    return false;
}

// The old plan is settled before a file is chosen. If the file dialog is then cancelled, the form
// keeps its texts, even after a discard.
void open_plan(QWidget* root, const main_form& form, const app_services& services, plan_place& place) {
    if (!settle_unsaved(root, form, services, place))
        return;
    const file_places& places = *services.files.places;
    const QString folder = places.folder.isEmpty() ? QDir::homePath() : places.folder;
    const QString path =
        services.files.open(root, {QString::fromUtf8(open_plan_title), QString::fromUtf8(plan_filter), folder,
                                   QString::fromUtf8(plan_extension)});
    if (!path.isEmpty())
        open_plan_into(root, form, services, place, path);
}

} // namespace

plan plan_of(const main_form& form) {
    plan saved;
    for (std::size_t i = 0; i < form.entries.size(); ++i)
        saved.fields[i] = form.entries[i]->text();
    saved.do_not_derisk = form.check_derisk->isChecked();
    return saved;
}

void fill_form(const main_form& form, const plan& opened) {
    // An opened plan is not an edit to undo, and a mark on a text it replaces no longer applies.
    for (std::size_t i = 0; i < form.entries.size(); ++i) {
        form.entries[i]->setText(formatted_entry_text(opened.fields[i]));
        clear_input_error_mark(form.entries[i]);
    }
    form.check_derisk->setChecked(opened.do_not_derisk);
}

// Compares states, not keystrokes: with a saved plan, 40 changed to 41 and back to 40 is
// unmodified. Without one the check box alone does not count, so ticking it on an empty form gives
// false.
bool form_modified(const plan& shown, const plan_place& place) {
    if (place.saved)
        return shown != *place.saved;
    for (const QString& text : shown.fields)
        if (!text.isEmpty())
            return true;
    return false;
}

QString main_window_title(const QString& plan_name) {
    return plan_name.isEmpty() ? QStringLiteral("Corvantis[*]")
                               : QStringLiteral("%1[*] \u2014 Corvantis").arg(plan_name);
}

QString save_changes_question(const QString& plan_name) {
    return QStringLiteral("Save changes to %1?")
        .arg(plan_name.isEmpty() ? QStringLiteral("Untitled") : plan_name);
}

// The file is read before the form is touched, which is what keeps a failed open from altering the
// form.
bool open_plan_into(QWidget* root, const main_form& form, const app_services& services, plan_place& place,
                    const QString& path) {
    const plan_read_result opened = read_plan_file(path);
    if (!opened.read) {
        services.tell(root, message_kind::error, QString::fromUtf8(open_plan_title), opened.error);
        return false;
    }
    fill_form(form, *opened.read);
    settle_at(root, form, services, place, path);
    return true;
}

std::shared_ptr<plan_place> add_main_menus(QWidget* root, const main_form& form,
                                           const app_services& services) {
    // Shared ownership keeps the place alive for the handlers after this function returns. They
    // must use this pointer and not form.plan_file, since their copies of form are made before the
    // caller stores the result there.
    auto place = std::make_shared<plan_place>();
    QMenuBar* bar = add_menu_bar(root);

    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    add_menu_action(file, QStringLiteral("&Open Plan…"), QKeySequence(QStringLiteral("Ctrl+O")),
                    "open_plan_action", [=] { open_plan(root, form, services, *place); });
    add_menu_action(file, QStringLiteral("&Save Plan…"), QKeySequence(QStringLiteral("Ctrl+S")),
                    "save_plan_action", [=] { save_plan(root, form, services, *place); });
    file->addSeparator();
    // Goes through close, so the question about unsaved changes is asked on this way out too.
    add_menu_action(file, QStringLiteral("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), "quit_action",
                    [root] { root->close(); });

    add_plan_menu(bar, root, form, services);
    add_help_menu(bar, root, services);

    // A new form holds no plan yet.
    services.files.places->plan_name.clear();
    root->setWindowTitle(main_window_title({}));
    for (QLineEdit* entry : form.entries)
        QObject::connect(entry, &QLineEdit::textChanged, root, [=] { refresh_title(root, form, *place); });
    QObject::connect(form.check_derisk, &QCheckBox::toggled, root,
                     [=] { refresh_title(root, form, *place); });
    // Closing the main window ends the run: its unsaved changes are asked about first, then each window
    // opened from it asks about its own.
    ask_before_closing(root, [root, form, services, place] {
        // The plan is settled first; a cancel there leaves the child windows open.
        return settle_unsaved(root, form, services, *place) && close_child_windows(root);
    });
    return place;
}

} // namespace corvantis
