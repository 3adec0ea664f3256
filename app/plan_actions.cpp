#include "app/plan_actions.h"

#include "app/format_entry.h"
#include "figures/disclaimer_text.h"
#include "ui/menus.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace corvantis {

namespace {

const QString plan_filter = QStringLiteral("Corvantis plans (*.corvantis)");

QString start_path(const plan_place& place) {
    return place.path.isEmpty() ? QDir::home().filePath(QStringLiteral("plan.corvantis")) : place.path;
}

void open_plan(QWidget* root, const main_form& form, const app_services& services, plan_place& place) {
    const QString path = services.files.open(root, {QString::fromUtf8(open_plan_title), plan_filter,
                                                    start_path(place), QString::fromUtf8(plan_extension)});
    if (!path.isEmpty())
        open_plan_into(root, form, services, place, path);
}

void save_plan(QWidget* root, const main_form& form, const app_services& services, plan_place& place) {
    const QString path = services.files.save(root, {QString::fromUtf8(save_plan_title), plan_filter,
                                                    start_path(place), QString::fromUtf8(plan_extension)});
    if (path.isEmpty())
        return;
    const QString error = write_plan_file(path, plan_of(form));
    if (!error.isEmpty()) {
        services.tell(root, message_kind::error, QString::fromUtf8(save_plan_title), error);
        return;
    }
    place.path = QFileInfo(path).absoluteFilePath();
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
    for (std::size_t i = 0; i < form.entries.size(); ++i) {
        form.entries[i]->setText(opened.fields[i]);
        format_entry(form.entries[i]);
    }
    form.check_derisk->setChecked(opened.do_not_derisk);
}

bool open_plan_into(QWidget* root, const main_form& form, const app_services& services, plan_place& place,
                    const QString& path) {
    const plan_read_result opened = read_plan_file(path);
    if (!opened.read) {
        services.tell(root, message_kind::error, QString::fromUtf8(open_plan_title), opened.error);
        return false;
    }
    fill_form(form, *opened.read);
    place.path = QFileInfo(path).absoluteFilePath();
    return true;
}

std::shared_ptr<plan_place> add_main_menus(QWidget* root, const main_form& form,
                                           const app_services& services) {
    auto place = std::make_shared<plan_place>();
    QMenuBar* bar = add_menu_bar(root);

    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    add_menu_action(file, QStringLiteral("&Open Plan…"), QKeySequence(QStringLiteral("Ctrl+O")),
                    "open_plan_action", [=] { open_plan(root, form, services, *place); });
    add_menu_action(file, QStringLiteral("&Save Plan…"), QKeySequence(QStringLiteral("Ctrl+S")),
                    "save_plan_action", [=] { save_plan(root, form, services, *place); });
    file->addSeparator();
    add_menu_action(file, QStringLiteral("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q")), "quit_action",
                    [root] { root->close(); });

    QMenu* help = add_menu(bar, QStringLiteral("&Help"), "help_menu");
    add_menu_action(help, QStringLiteral("&About Corvantis"), QKeySequence(), "about_action", [=] {
        services.tell(root, message_kind::information, QStringLiteral("About Corvantis"), about_text());
    });
    return place;
}

QString about_text() {
    return QStringLiteral(
               "Corvantis %1\nA retirement-planning calculator.\nReleased under the MIT License.\n\n%2")
        .arg(QStringLiteral(CORVANTIS_VERSION), QString::fromStdString(disclaimer_text()));
}

} // namespace corvantis
