// Renders every window of the program for every sample plan to PNG files, and each plan's report to PDF, so
// that a developer can look at them without a display, and prints each window's opening size:
//   snapshot [output folder, default "snapshots"] [--every-screen]
// The offscreen screen is the desktop run's 1280 x 1024, or the one CORVANTIS_SCREEN names ("1024x600") at
// the scale QT_SCALE_FACTOR gives. --every-screen also renders, each into a folder of its own
// ("1024x600_at_2"), the small and scaled screens the window tests check.
#include "app/disclaimer.h"
#include "app/main_window.h"
#include "app/plan_actions.h"
#include "engine/format.h"
#include "engine/projection.h"
#include "figures/comparison_graph.h"
#include "offscreen_desktop.h"
#include "popups/popups.h"
#include "popups/visual_canvas.h"
#include "report/comparison_report.h"
#include "report/grid_report.h"
#include "report/report.h"
#include "report/risk_report.h"
#include "results/results_window.h"
#include "risk/risk_canvas.h"
#include "risk/risk_runner.h"
#include "risk/risk_window.h"
#include "sample_inputs.h"
#include "ui/file_dialogs.h"
#include "ui/scrolled_content.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "whatif/compare_window.h"
#include "whatif/comparison_canvas.h"
#include "whatif/grid_table.h"
#include "whatif/grid_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

QString output_dir;

void save(QWidget* window, const QString& name) {
    window->show();
    QApplication::processEvents();
    std::printf("%s opens at %dx%d\n", qPrintable(name), window->width(), window->height());
    const QString path = QDir(output_dir).filePath(name + ".png");
    if (!window->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// A tooltip is a window of its own; draw it onto the Visual window's image where it sits on the screen.
void save_visual_with_tooltip(QWidget* visual, const QString& name) {
    auto* canvas = dynamic_cast<corvantis::visual_canvas*>(visual->findChild<QWidget*>("graph_canvas"));
    if (canvas == nullptr)
        return;
    visual->show();
    QApplication::processEvents();
    QWidget* tip = canvas->on_click(QPoint(300, 200));
    QApplication::processEvents();
    QPixmap image = visual->grab();
    if (tip != nullptr) {
        QPainter painter(&image);
        painter.drawPixmap(tip->pos() - visual->mapToGlobal(QPoint(0, 0)), tip->grab());
    }
    const QString path = QDir(output_dir).filePath(name + ".png");
    image.save(path);
    std::printf("%s\n%s opens at %dx%d\n", qPrintable(path), qPrintable(name), visual->width(),
                visual->height());
}

void snapshot_disclaimer() {
    auto* root = new QWidget;
    root->hide();
    // The gate waits in its own event loop; photograph it from inside that loop, then decline quietly.
    QTimer::singleShot(0, [] {
        if (QWidget* gate = QApplication::activeModalWidget()) {
            save(gate, "disclaimer");
            gate->close();
        }
    });
    corvantis::show_disclaimer(root,
                               [](QWidget*, corvantis::message_kind, const QString&, const QString&) {});
    delete root;
}

// A message box as the program shows it, saved under its title instead of waiting for an answer.
void save_message_box(QWidget* parent, corvantis::message_kind kind, const QString& title,
                      const QString& text) {
    QMessageBox box(kind == corvantis::message_kind::error ? QMessageBox::Critical : QMessageBox::Information,
                    title, text, QMessageBox::Ok, parent);
    save(&box, QStringLiteral("box_") + title.toLower().replace(QLatin1Char(' '), QLatin1Char('_')));
}

// The form's care for the user: the Input Error and the field it marks, a focused field, the About box, the
// save question and the Help menu's window.
void snapshot_form_guidance(QWidget* root, const corvantis::main_form& form) {
    const std::array<const char*, corvantis::form_field_count> typed = {"40",     "65", "7%", "10,000",
                                                                        "50 000", "15", "25", "40,000"};
    for (std::size_t i = 0; i < form.entries.size(); ++i)
        form.entries[i]->setText(QString::fromUtf8(typed[i]));
    root->activateWindow();
    form.calc_button->click();
    save(root, "main_window_input_error");
    // The focus border shows only in the active window.
    QApplication::setActiveWindow(root);
    form.entries[5]->setFocus();
    save(root, "main_window_focused_field");
    root->findChild<QAction*>("about_action")->trigger();
    QTimer::singleShot(0, [] {
        if (QWidget* question = QApplication::activeModalWidget()) {
            save(question, "box_save_changes");
            question->close();
        }
    });
    corvantis::native_file_dialogs().ask_save(root,
                                              corvantis::save_changes_question(QStringLiteral("myplan")));
    save(corvantis::show_calculation_guide(root), "calculation_guide");
}

// Plans side by side: two, six with one refused (and scrolled), and today's dollars with the age cursor set.
void snapshot_compare(QWidget* root) {
    const corvantis::plan first = corvantis::plan_of_inputs(corvantis::samples::typical);
    // The windows are edited, then closed unsaved without the question's box.
    corvantis::dialog_services dialogs;
    dialogs.files.ask_save = [](QWidget*, const QString&) { return corvantis::save_answer::discard; };
    QWidget* window = corvantis::open_compare_window(root, QStringLiteral("Plan A"), first, dialogs);
    auto* variant = window->findChild<QAction*>("add_variant_action");
    variant->trigger();
    auto* growth = window->findChild<QLineEdit*>("entry_growth_1");
    growth->setText(QStringLiteral("6"));
    emit growth->editingFinished();
    save(window, "compare_two_plans");
    window->findChild<QCheckBox*>("check_todays_dollars")->setChecked(true);
    auto* canvas =
        dynamic_cast<corvantis::comparison_canvas*>(window->findChild<QWidget*>("comparison_graph"));
    canvas->move_cursor(65);
    save(window, "compare_todays_dollars");
    // The whole content, the graph and its cursor's panel below the table included.
    window->findChild<QWidget*>("content")->grab().save(
        QDir(output_dir).filePath("compare_todays_dollars_content.png"));
    // The edited comparisons are closed without their save question: a snapshot keeps nothing.
    window->setWindowModified(false);
    window->close();
    window = corvantis::open_compare_window(root, QStringLiteral("Plan A"), first, dialogs);
    for (int i = 0; i < 5; ++i)
        window->findChild<QAction*>("add_variant_action")->trigger();
    auto* end_age = window->findChild<QLineEdit*>("entry_end_age_3");
    end_age->setText(QStringLiteral("30"));
    emit end_age->editingFinished();
    save(window, "compare_six_plans");
    // Scrolled right and into the figures, where the names and the labels stay in view above the body.
    if (QScrollArea* scroller = corvantis::content_scroller(window)) {
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum() / 2);
        save(window, "compare_six_plans_scrolled");
    }
    window->setWindowModified(false);
    window->close();
    QApplication::processEvents();

    // The report of three plans in today's dollars.
    corvantis::comparison_report report{{}, QStringLiteral("in today's dollars at 2.5 % inflation")};
    const corvantis::todays_dollars rule(2.5);
    for (const double growth : {7.0, 6.0, 5.0}) {
        corvantis::projection_inputs in = corvantis::samples::typical;
        in.growth_percent = growth;
        const corvantis::projection p = corvantis::compute_projection(in);
        report.plans.push_back({"Growth " + corvantis::format_real(growth) + " %",
                                corvantis::in_todays_dollars(p, rule), corvantis::balance_by_age(p, &rule)});
    }
    const QString pdf = QDir(output_dir).filePath("compare_report.pdf");
    const QString failure = corvantis::write_comparison_pdf(pdf, report, QDate::currentDate());
    std::printf("%s\n", qPrintable(failure.isEmpty() ? pdf : failure));
}

// Each screen and scale the window tests check, rendered by a run of this program of its own, since the
// platform's screen is fixed when a program starts.
// Sets one of the Sensitivity window's boxes as a user would: typed, then left.
void set_box(QWidget* window, const char* name, const QString& text) {
    if (auto* box = window->findChild<QLineEdit*>(name)) {
        box->setText(text);
        emit box->editingFinished();
    }
}

corvantis::grid_table* finished_grid(QWidget* window) {
    auto* table = window->findChild<corvantis::grid_table*>("grid_table");
    while (table && table->cells()->grid() && !table->cells()->complete())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return table;
}

// The default grid, a grid with cells the form refuses, in today's dollars, a refused setting, the largest
// grid, and the default grid's report.
void snapshot_grids(QWidget* root) {
    const corvantis::projection_inputs& plan = corvantis::samples::window_plans[0].inputs;
    QWidget* window = corvantis::open_sensitivity_grid(root, plan, {{save_message_box}, {}});
    corvantis::grid_table* table = finished_grid(window);
    save(window, "grid_default");
    const QString report = QDir(output_dir).filePath("grid_report.pdf");
    const auto cells = table->cells()->results();
    const QString failure =
        corvantis::write_grid_report_pdf(report, *table->cells()->grid(), cells, QDate::currentDate());
    std::printf("%s\n", qPrintable(failure.isEmpty() ? report : failure));
    set_box(window, "columns_from", QString::number(plan.current_age - 3));
    finished_grid(window);
    table->setCurrentIndex(table->model()->index(0, 0));
    save(window, "grid_refused");
    // Today's dollars, the longest caption, then a setting refused with them on.
    auto* todays = window->findChild<QCheckBox*>("todays_dollars_check");
    todays->setChecked(true);
    finished_grid(window);
    save(window, "grid_todays_dollars");
    set_box(window, "rows_to", QStringLiteral("y"));
    save(window, "grid_refused_setting");
    todays->setChecked(false);
    set_box(window, "rows_from", QStringLiteral("2"));
    set_box(window, "rows_to", QStringLiteral("12"));
    set_box(window, "rows_step", QStringLiteral("0.1"));
    set_box(window, "columns_from", QString::number(plan.current_age + 1));
    set_box(window, "columns_to", QString::number(plan.current_age + 101));
    finished_grid(window);
    save(window, "grid_101x101");
    const QString wide = QDir(output_dir).filePath("grid_101x101_report.pdf");
    const QString wide_failure = corvantis::write_grid_report_pdf(
        wide, *table->cells()->grid(), table->cells()->results(), QDate::currentDate());
    std::printf("%s\n", qPrintable(wide_failure.isEmpty() ? wide : wide_failure));
    window->close();
}

void finished_run(QWidget* window) {
    corvantis::risk_runner* runner = nullptr;
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* found = dynamic_cast<corvantis::risk_runner*>(child))
            runner = found;
    while (runner && !runner->idle())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Market Risk for the plan of 40 to 65, 30 years of 60,000: each method, nominal and in today's dollars, with
// the age cursor at End Age, and the report page of every start year.
void snapshot_market_risk(QWidget* root) {
    corvantis::projection_inputs plan = corvantis::samples::saving_from_40;
    plan.distribution_years = 30;
    plan.desired_annual_distribution_input = 60'000.0;
    QWidget* window =
        corvantis::open_market_risk(root, corvantis::samples::shared(plan), {{save_message_box}, {}});
    finished_run(window);
    const auto key = [](QWidget* to, Qt::Key pressed) {
        QKeyEvent event(QEvent::KeyPress, pressed, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    };
    const char* const methods[] = {"history", "bootstrap", "lognormal"};
    auto* method = window->findChild<QComboBox*>("risk_method");
    auto* todays = window->findChild<QCheckBox*>("risk_todays_dollars");
    for (int m = 0; m < 3; ++m) {
        method->setCurrentIndex(m);
        emit method->activated(m);
        for (const bool deflated : {false, true}) {
            todays->setChecked(deflated);
            finished_run(window);
            auto* fan = dynamic_cast<corvantis::risk_canvas*>(window->findChild<QWidget*>("risk_fan_chart"));
            if (!fan || !fan->result())
                continue;
            key(fan, Qt::Key_Home);
            for (std::int64_t age = fan->result()->ages.front(); age < plan.end_age + 5; ++age)
                key(fan, Qt::Key_Right);
            if (m == 0 && !deflated) {
                const QString report = QDir(output_dir).filePath("market_risk_report.pdf");
                const QString failure = corvantis::write_risk_report_pdf(
                    report, {*corvantis::samples::shared(plan), *fan->result(), false}, QDate::currentDate());
                std::printf("%s\n", qPrintable(failure.isEmpty() ? report : failure));
            }
            const QString name =
                QStringLiteral("market_risk_%1%2").arg(methods[m], deflated ? "_todays_dollars" : "");
            save(window, name);
            // The whole content, the failure ages and the start years below the fold included.
            window->findChild<QWidget*>("content")->grab().save(
                QDir(output_dir).filePath(name + "_content.png"));
        }
    }
    // A refused setting, said in place of the results.
    set_box(window, "risk_paths", QStringLiteral("100000"));
    set_box(window, "risk_volatility_saving", QStringLiteral("y"));
    save(window, "market_risk_refused_setting");
    window->close();
}

int snapshot_every_screen(const QString& program) {
    int failures = 0;
    for (const QString& scale : QString(CORVANTIS_CHECKED_SCALES).split(' ')) {
        for (const QString& screen : QString(CORVANTIS_CHECKED_SCREENS).split(' ')) {
            QProcess run;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("CORVANTIS_SCREEN", screen);
            environment.insert("QT_SCALE_FACTOR", scale);
            run.setProcessEnvironment(environment);
            run.setProcessChannelMode(QProcess::ForwardedChannels);
            std::printf("screen %s at scale %s\n", qPrintable(screen), qPrintable(scale));
            std::fflush(stdout);
            run.start(program, {QDir(output_dir).filePath(screen + "_at_" + scale)});
            if (!run.waitForFinished(-1) || run.exitCode() != 0)
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const corvantis::testing_support::offscreen_desktop desktop;
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    QStringList arguments = QApplication::arguments().mid(1);
    const bool every_screen = arguments.removeAll("--every-screen") > 0;
    output_dir = arguments.isEmpty() ? QStringLiteral("snapshots") : arguments.first();
    QDir().mkpath(output_dir);

    snapshot_disclaimer();

    auto* root = new QWidget;
    root->show();
    const corvantis::app_services services{save_message_box,
                                           [](QWidget*, std::shared_ptr<const corvantis::projection>) {}};
    const corvantis::main_form form = corvantis::build_main_window(root, services);
    save(root, "main_window");
    snapshot_form_guidance(root, form);
    snapshot_compare(root);

    for (const corvantis::samples::named_plan& plan : corvantis::samples::window_plans) {
        auto shown = corvantis::samples::shared(plan.inputs);
        const QString prefix = QString::fromLatin1(plan.name);
        QWidget* results = corvantis::open_results_window(root, shown);
        save(results, prefix + "_results");
        if (&plan == &corvantis::samples::window_plans[0]) {
            // The status bar as a finished CSV export leaves it.
            corvantis::show_status(
                results,
                QStringLiteral("Saved sched-max.csv and sched-desired.csv in /home/user/Documents."));
            save(results, prefix + "_results_saved");
        }
        save(corvantis::show_summary(results, shown), prefix + "_summary");
        save_visual_with_tooltip(corvantis::show_visual(results, shown), prefix + "_visual");
        const QString report = QDir(output_dir).filePath(prefix + "_report.pdf");
        const QString failure = corvantis::write_report_pdf(report, *shown, QDate::currentDate());
        std::printf("%s\n", qPrintable(failure.isEmpty() ? report : failure));
        save(corvantis::show_calculations(results, shown), prefix + "_calculations");
        save(corvantis::show_tax_guide(results, shown), prefix + "_tax_guide");
        results->close();
        QApplication::processEvents();
    }
    snapshot_grids(root);
    snapshot_market_risk(root);
    delete root;
    return every_screen ? snapshot_every_screen(QApplication::applicationFilePath()) : 0;
}
