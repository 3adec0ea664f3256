// Prints the keyboard order of each window the desktop runs drive, as Tab walks it, so that a run looks up
// how many presses reach a widget and what a field is called instead of keeping copies of its own:
//   keyboard_order > order.tsv
// One stop a line, from the widget that holds the keyboard as the window opens: the window, the widget's
// object name ("-" when it has none), its spoken name, and for a form field the typed plan's text.
#include "app/disclaimer.h"
#include "app/main_window.h"
#include "engine/form_fields.h"
#include "offscreen_desktop.h"
#include "results/results_window.h"
#include "risk/risk_runner.h"
#include "risk/risk_window.h"
#include "sample_inputs.h"
#include "ui/theme.h"
#include "whatif/compare_window.h"
#include "whatif/grid_table.h"
#include "whatif/grid_window.h"
#include "whatif/plan_column.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <vector>

namespace {

using namespace corvantis;

// The plan every desktop run types: 25 years of saving from 40, then 25 years of drawing 40,000.
constexpr const projection_inputs& typed_plan = samples::saving_from_40;

QString spoken_name(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString typed_text(QWidget* widget) {
    for (const field_facts& facts : form_fields)
        if (widget->objectName() == QLatin1String(facts.object_name))
            return QString::fromStdString(input_text(typed_plan, facts.field));
    return {};
}

// Qt hands the keyboard to a window's focus widget once the window is active.
QWidget* keyboard_of(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

// Presses Tab until the keyboard comes back to where it started, or stays on a widget that keeps Tab for
// itself (a table steps its cells with it): that widget ends the order.
std::vector<QWidget*> tab_order(QWidget* window) {
    std::vector<QWidget*> stops;
    for (QWidget* at = keyboard_of(window); at != nullptr;) {
        for (QWidget* seen : stops)
            if (seen == at)
                return stops;
        stops.push_back(at);
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        at = next == at ? nullptr : next;
    }
    return stops;
}

int print_order(const char* name, QWidget* window) {
    const std::vector<QWidget*> stops = tab_order(window);
    if (stops.empty()) {
        std::fprintf(stderr, "keyboard_order: no widget of the %s window takes the keyboard\n", name);
        return 1;
    }
    for (QWidget* stop : stops) {
        const QString object = stop->objectName().isEmpty() ? QStringLiteral("-") : stop->objectName();
        std::printf("%s\t%s\t%s\t%s\n", name, qPrintable(object), qPrintable(spoken_name(stop)),
                    qPrintable(typed_text(stop)));
    }
    return 0;
}

// The windows that compute off the event thread are walked once they have shown what they computed. Neither
// kind declares Q_OBJECT, which findChildren<T> would need.
void wait_until_computed(QWidget* window) {
    for (QObject* child : window->findChildren<QObject*>()) {
        if (auto* table = dynamic_cast<grid_table*>(child))
            while (table->cells()->grid() && !table->cells()->complete())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (auto* runner = dynamic_cast<risk_runner*>(child))
            while (!runner->idle())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

const message_sink quiet = [](QWidget*, message_kind, const QString&, const QString&) {};

// The gate waits in a loop of its own: it is walked from inside that loop, then declined unseen.
int print_disclaimer_order() {
    auto* root = new QWidget;
    int failures = 1;
    QTimer::singleShot(0, [&failures] {
        if (QWidget* gate = QApplication::activeModalWidget()) {
            failures = print_order("disclaimer", gate);
            gate->close();
        }
    });
    show_disclaimer(root, quiet);
    delete root;
    return failures;
}

int print_orders() {
    int failures = print_disclaimer_order();
    auto* root = new QWidget;
    root->show();
    build_main_window(root, {quiet, {}});
    failures += print_order("form", root);

    const auto shown = samples::shared(typed_plan);
    failures += print_order("results", open_results_window(root, shown));
    failures += print_order(
        "compare", open_compare_window(root, QStringLiteral("Plan A"), plan_of_inputs(typed_plan), {quiet}));
    QWidget* grid = open_sensitivity_grid(root, typed_plan, {{quiet}, {}});
    wait_until_computed(grid);
    failures += print_order("grid", grid);
    QWidget* risk = open_market_risk(root, shown, {quiet});
    wait_until_computed(risk);
    failures += print_order("risk", risk);
    delete root;
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const testing_support::offscreen_desktop desktop;
    QApplication app(argc, argv);
    theme::prepare_application();
    return print_orders();
}
