#include "whatif/compare_exports.h"

#include "ui/status_bar.h"
#include "whatif/compare_session.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace corvantis {

namespace {

// A plan without figures cannot stand in a table of figures; the user is told which to mend.
bool refuse_unshown(const compare_session& session, const QString& title) {
    QStringList refused;
    for (std::size_t c = 0; c < session.plans().size(); ++c)
        if (!session.views()[c].figures)
            refused << session.plans()[c].name;
    if (refused.isEmpty())
        return false;
    session.dialogs().tell(
        session.window(), message_kind::error, title,
        QStringLiteral("The figures of %1 cannot be computed. Correct the plan's entries, or "
                       "remove it, first.")
            .arg(refused.join(QStringLiteral(", "))));
    return true;
}

} // namespace

std::vector<compared_plan> shown_plans(const compare_session& session) {
    std::vector<compared_plan> plans;
    for (std::size_t c = 0; c < session.plans().size(); ++c) {
        const auto& figures = session.views()[c].figures;
        if (!figures)
            return {};
        plans.push_back({session.plans()[c].name.toStdString(), *figures});
    }
    return plans;
}

void export_comparison_as_csv(const compare_session& session) {
    const QString title = QString::fromUtf8(export_comparison_title);
    if (refuse_unshown(session, title))
        return;
    const dialog_services& dialogs = session.dialogs();
    file_places& places = *dialogs.files.places;
    const QString path = dialogs.files.save(
        session.window(),
        {title, QStringLiteral("CSV files (*.csv)"),
         places.suggest(QStringLiteral("comparison.csv"), QDir::homePath()), QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    places.remember(path);
    const QString error = export_comparison(path, shown_plans(session), session.inflation());
    if (!error.isEmpty()) {
        dialogs.tell(session.window(), message_kind::error, title, error);
        return;
    }
    show_status(session.window(), QStringLiteral("Saved %1 in %2.")
                                      .arg(QFileInfo(path).fileName(),
                                           QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

} // namespace corvantis
