// One fresh process per measured start. Usage: corvantis_bench_child MODE, where MODE is
//   bare-shown   a plain Qt window with one label
//   look-shown   the floor of our own look: the disclaimer's words in its faces and sizes on plain Qt widgets
//   app-shown    the program up to its painted disclaimer
//   bare-rss     bare-shown, then its resident memory in kB
//   app-rss      the program through the disclaimer to its painted main window, then its resident memory in
//   kB
// The child reports on file descriptor 3 (one line) and ends at once, so a parent can time the start alone.
#include "app/startup.h"
#include "figures/disclaimer_text.h"
#include "figures/product_names.h"
#include "proc_status.h"
#include "quiet_messages.h"
#include "results/results_window.h"
#include "ui/message_sink.h"
#include "ui/theme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

constexpr int report_fd = 3;

long resident_kb() {
    return corvantis::bench::proc_status_kb("VmRSS:");
}

[[noreturn]] void report_and_end(const std::string& line) {
    const std::string text = line + "\n";
    [[maybe_unused]] const auto written = ::write(report_fd, text.data(), text.size());
    ::_exit(0);
}

// Calls then after a paint of the top-level widget named name has been handled in full, until then says it is
// done.
class first_paint_watch : public QObject {
  public:
    first_paint_watch(const char* name, std::function<bool(QWidget*)> then)
        : name_(name), then_(std::move(then)) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (fired_ || event->type() != QEvent::Paint || watched->objectName() != QLatin1String(name_))
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isWindow())
            return false;
        fired_ = true;
        QTimer::singleShot(0, widget, [this, widget] { fired_ = then_(widget); });
        return false;
    }

  private:
    const char* name_;
    std::function<bool(QWidget*)> then_;
    bool fired_ = false;
};

int run_bare(bool report_memory) {
    QWidget window;
    window.setObjectName("bare_window");
    auto* label = new QLabel(QStringLiteral("Hello"), &window);
    label->move(20, 20);
    window.resize(320, 120);
    first_paint_watch watch("bare_window", [report_memory](QWidget*) -> bool {
        report_and_end(report_memory ? std::to_string(resident_kb()) : std::string("shown"));
    });
    window.show();
    return QApplication::exec();
}

// What any program showing these words in these faces must pay: the style, the font substitutes, the faces
// opened and the glyphs laid out, without our window code.
int run_same_look() {
    QApplication::setStyle("Fusion");
    corvantis::theme::install_font_substitutes();
    QWidget window;
    window.setObjectName("bare_window");
    auto* layout = new QVBoxLayout(&window);
    auto* header = new QLabel(QString::fromUtf8(corvantis::firm_name), &window);
    header->setFont(corvantis::theme::title_font());
    auto* body = new QLabel(QString::fromStdString(corvantis::disclaimer_text()), &window);
    body->setFont(corvantis::theme::helvetica(12));
    body->setWordWrap(true);
    body->setFixedWidth(500);
    layout->addWidget(header);
    layout->addWidget(body);
    for (const char* answer : {"I Agree and Understand", "No"}) {
        auto* button = new QPushButton(QString::fromLatin1(answer), &window);
        button->setFont(corvantis::theme::helvetica(12, corvantis::theme::font_style::bold));
        layout->addWidget(button);
    }
    first_paint_watch watch("bare_window", [](QWidget*) -> bool { report_and_end("shown"); });
    window.show();
    return QApplication::exec();
}

int run_app(bool report_memory) {
    corvantis::theme::prepare_application();
    const corvantis::app_services services{
        corvantis::modal_message_boxes(),
        [](QWidget* root, std::shared_ptr<const corvantis::projection> shown) {
            corvantis::open_results_window(root, std::move(shown));
        },
    };
    first_paint_watch disclaimer_watch("disclaimer", [report_memory](QWidget* disclaimer) {
        if (!report_memory)
            report_and_end("shown");
        if (auto* agree = disclaimer->findChild<QPushButton*>("accept_button"))
            agree->click();
        return true;
    });
    // The root is shown as the disclaimer closes, a moment before its form is built: wait for the form.
    first_paint_watch root_watch("root", [](QWidget* root) {
        if (root->findChild<QWidget*>("calc_button") == nullptr)
            return false;
        report_and_end(std::to_string(resident_kb()));
    });
    return corvantis::run_application(services);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(corvantis::bench::quiet_offscreen_notes);
    const std::string mode = argc > 1 ? argv[1] : "";
    QApplication app(argc, argv);
    if (mode == "bare-shown" || mode == "bare-rss")
        return run_bare(mode == "bare-rss");
    if (mode == "look-shown")
        return run_same_look();
    if (mode == "app-shown" || mode == "app-rss")
        return run_app(mode == "app-rss");
    std::fprintf(stderr, "unknown mode '%s'\n", mode.c_str());
    return 2;
}
