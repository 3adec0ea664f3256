/*
 * Opens a computed plan through the caller's opener and titles the new window with its
 * differences. The window is found by comparing the root's results windows before and after the
 * call, so the opener must create it before returning.
 */
#include "whatif/neighbour_results.h"

#include "figures/plan_differences.h"
#include "ui/window_helpers.h"

#include <QWidget>

namespace corvantis {

namespace {

QList<QWidget*> results_windows_of(QWidget* root) {
    return root->findChildren<QWidget*>(QStringLiteral("result_window"), Qt::FindDirectChildrenOnly);
}

} // namespace

void open_neighbour_results(const plan_opener& open, QWidget* from, std::shared_ptr<const projection> shown,
                            const projection_inputs& form_plan, std::span<const form_field> first) {
    QWidget* root = family_root(from);
    // Worked out before shown is moved into the opener.
    const std::string differences = plan_differences_text(form_plan, *shown, first);
    const QList<QWidget*> before = results_windows_of(root);
    open(root, std::move(shown));
    // A plan without differences keeps the title it was opened with.
    if (differences.empty())
        return;
    // The opener gives nothing back: the window it opened is the one root did not have before.
    for (QWidget* window : results_windows_of(root))
        if (!before.contains(window))
            window->setWindowTitle(QString::fromStdString(
                title_with_differences(window->windowTitle().toStdString(), differences)));
}

} // namespace corvantis
