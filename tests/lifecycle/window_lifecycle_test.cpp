#include "popups/visual_canvas.h"
#include "results/results_window.h"
#include "sample_inputs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <vector>

namespace corvantis {
namespace {

int windows_to_open() {
    const QByteArray set = qgetenv("CORVANTIS_LIFECYCLE_WINDOWS");
    return set.isEmpty() ? CORVANTIS_LIFECYCLE_WINDOWS : set.toInt();
}

std::shared_ptr<const projection> typical_projection() {
    return samples::shared(samples::saving_from_40);
}

// The offscreen platform warns about each window it cannot raise or size-hint; a thousand windows would
// bury the report under those lines.
class quiet_platform_warnings {
  public:
    quiet_platform_warnings() { previous_ = qInstallMessageHandler(&filter); }
    ~quiet_platform_warnings() { qInstallMessageHandler(previous_); }

  private:
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && message.startsWith("This plugin does not support"))
            return;
        if (previous_)
            previous_(type, context, message);
        else
            std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << '\n';
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Short enough that every window's tooltips come due within a few turns of the event loop.
constexpr int tooltip_delay_ms = 5;
// Only a hang fails a wait: on a busy machine the tooltips merely come due later.
constexpr int hang_guard_ms = 60'000;

constexpr std::array<const char*, 4> popup_buttons{"summary_button", "calculations_button", "visual_button",
                                                   "tax_guide_button"};
constexpr std::array<const char*, 4> popup_names{"summary_window", "calculations_window", "visual_window",
                                                 "tax_guide_window"};

// How a results window ends, and what its Visual tooltips are doing at that moment.
enum class ending {
    tooltips_expire_first,  // each tooltip closes itself while everything is still open
    visual_closed_first,    // the user closes the Visual window, then the results window
    tooltips_outlive_close, // the results window closes while its tooltips still wait for their delay
};

struct opened_window {
    QPointer<QWidget> results;
    std::vector<QPointer<QWidget>> popups;
    std::vector<QPointer<QWidget>> tooltips;

    bool all_gone() const {
        auto gone = [](const QPointer<QWidget>& w) { return w.isNull(); };
        return results.isNull() && std::all_of(popups.begin(), popups.end(), gone) &&
               std::all_of(tooltips.begin(), tooltips.end(), gone);
    }
};

void pick_a_later_year(QWidget* results, const char* selector_name) {
    auto* selector = results->findChild<QComboBox*>(selector_name);
    ASSERT_NE(selector, nullptr) << selector_name;
    const int index = selector->count() / 2;
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

void open_everything(QWidget* root, const std::shared_ptr<const projection>& shown, opened_window& out) {
    out.results = open_results_window(root, shown);
    ASSERT_FALSE(out.results.isNull());
    for (const char* button : popup_buttons) {
        auto* b = out.results->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    for (const char* name : popup_names) {
        QWidget* popup = out.results->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        ASSERT_NE(popup, nullptr) << name;
        ASSERT_TRUE(popup->isVisible()) << name;
        out.popups.emplace_back(popup);
    }
    pick_a_later_year(out.results, "max_dist_selector");
    pick_a_later_year(out.results, "desired_year_selector");

    auto* canvas = dynamic_cast<visual_canvas*>(out.popups[2]->findChild<QWidget*>("graph_canvas"));
    ASSERT_NE(canvas, nullptr);
    canvas->set_tooltip_delay(tooltip_delay_ms);
    for (int x : {60, 300, 560})
        out.tooltips.emplace_back(canvas->on_click(QPoint(x, 200)));
    // Lets every window lay itself out and paint once, as a user would see it.
    QApplication::processEvents();
}

void close_everything(opened_window& w, ending how) {
    switch (how) {
    case ending::tooltips_expire_first:
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::all_of(w.tooltips.begin(), w.tooltips.end(), [](auto& t) { return t.isNull(); });
            },
            hang_guard_ms));
        w.results->close();
        break;
    case ending::visual_closed_first:
        w.popups[2]->close();
        for (const auto& tooltip : w.tooltips)
            EXPECT_TRUE(tooltip.isNull()) << "a tooltip stayed after its Visual window was closed";
        w.results->close();
        break;
    case ending::tooltips_outlive_close:
        w.results->close();
        for (const auto& tooltip : w.tooltips)
            ASSERT_FALSE(tooltip.isNull())
                << "the tooltip must still be waiting for this case to mean anything";
        // The pending closes now come due around the freeing of their windows, in whatever order Qt picks.
        QTest::qWait(4 * tooltip_delay_ms);
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The sanitizer build turns any timer or handler that reaches a freed window into a failure here.
TEST(window_lifecycle, every_closed_window_frees_all_it_opened) {
    const quiet_platform_warnings quiet;
    const int count = windows_to_open();
    ASSERT_GT(count, 0);
    const auto shown = typical_projection();
    QWidget root;
    root.show();
    const qsizetype baseline = QApplication::allWidgets().size();
    const std::array<ending, 3> endings{ending::tooltips_expire_first, ending::visual_closed_first,
                                        ending::tooltips_outlive_close};

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        const ending how = endings[static_cast<std::size_t>(i) % endings.size()];
        opened_window w;
        ASSERT_NO_FATAL_FAILURE(open_everything(&root, shown, w)) << "window " << i;
        ASSERT_NO_FATAL_FAILURE(close_everything(w, how)) << "window " << i;
        ASSERT_TRUE(w.all_gone()) << "window " << i << " left a window or tooltip behind";
        ASSERT_EQ(QApplication::allWidgets().size(), baseline) << "window " << i << " left widgets behind";
    }
    // Runs the loop well past every delay: a timer still pending would now fire on a freed window.
    QTest::qWait(10 * tooltip_delay_ms);
    EXPECT_EQ(QApplication::allWidgets().size(), baseline);
    EXPECT_TRUE(root.findChildren<QObject*>().isEmpty());
    std::cout << "[ lifecycle ] " << count << " results windows in " << clock.elapsed() << " ms\n";
}

} // namespace
} // namespace corvantis
