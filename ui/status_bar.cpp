#include "ui/status_bar.h"

#include "ui/theme.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QStatusBar>
#include <QStringList>

namespace corvantis {

QStatusBar* add_status_bar(QWidget* window) {
    auto* bar = new QStatusBar(window);
    bar->setObjectName("status_bar");
    bar->setFont(theme::table_font());
    set_colours(bar, theme::white, theme::window_bg);
    // Below the scrolled content, so the message stays in sight however the content is scrolled.
    window->layout()->addWidget(bar);
    return bar;
}

void show_status(QWidget* window, const QString& text) {
    auto* bar = window->findChild<QStatusBar*>("status_bar");
    if (bar == nullptr)
        return;
    // The bar's accessible name is its message, and it announces each change itself: a screen reader hears
    // the message as it appears, and a second announcement here would be spoken twice.
    bar->showMessage(text, status_message_ms);
}

void show_saved(QWidget* window, const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    show_status(window, QStringLiteral("Saved %1 in %2.")
                            .arg(names.join(QStringLiteral(" and ")),
                                 QDir::toNativeSeparators(QFileInfo(paths.front()).absolutePath())));
}

} // namespace corvantis
