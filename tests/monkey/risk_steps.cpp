/*
 * Performs one random user action in a window, waits for its runner to go idle, then compares the
 * figures shown with the controls. The action and its operands are drawn from the caller's
 * generator, so the same seed over the same window states repeats the same steps. A step ends by
 * calling the check, which can also be called alone. Widgets are found by object name, so these
 * names must match those the window sets.
 */
#include "risk_steps.h"

#include "engine/numeric.h"
#include "figures/market_risk_text.h"
#include "risk/risk_canvas.h"
#include "risk/risk_runner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>

namespace corvantis::monkey {

namespace {

constexpr std::array<const char*, 11> boxes{
    "risk_from",      "risk_to",   "risk_stocks_saving",     "risk_stocks_drawing",     "risk_fee",
    "risk_paths",     "risk_seed", "risk_volatility_saving", "risk_volatility_drawing", "risk_inflation",
    "risk_confidence"};
constexpr std::array<const char*, 3> checks{"risk_indexed", "risk_drawing_only", "risk_todays_dollars"};
// Each text can go into each box, so "x" may land among the paths and 1928 in the fee.
constexpr std::array<const char*, 7> texts{"0", "50", "1928", "2000", "1,000", "2.5", "x"};

// Both ends of the distribution are inclusive, hence n - 1; n must be at least 1, since 0 would
// wrap to the largest 64-bit value.
std::uint64_t below(std::mt19937_64& rng, std::uint64_t n) {
    return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng);
}

risk_runner* runner_of(QWidget* window) {
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* runner = dynamic_cast<risk_runner*>(child))
            return runner;
    return nullptr;
}

std::optional<double> number_in(QWidget* window, const char* name) {
    const auto read = read_real_text(window->findChild<QLineEdit*>(name)->text().toStdString());
    if (const double* value = std::get_if<double>(&read))
        return *value;
    return std::nullopt;
}

} // namespace

std::string market_risk_step(QWidget* window, std::mt19937_64& rng, std::string& did) {
    QApplication::setActiveWindow(window);
    switch (below(rng, 6)) {
    case 0: {
        const char* name = below(rng, 2) ? "risk_method" : "risk_market";
        auto* box = window->findChild<QComboBox*>(name);
        const int index = static_cast<int>(below(rng, static_cast<std::uint64_t>(box->count())));
        did = std::string("choose ") + std::to_string(index) + " in " + name;
        box->setCurrentIndex(index);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand.
        emit box->activated(index);
        break;
    }
    case 1:
    case 2: {
        const char* name = boxes[below(rng, boxes.size())];
        const char* text = texts[below(rng, texts.size())];
        did = std::string("type ") + text + " into " + name;
        auto* box = window->findChild<QLineEdit*>(name);
        box->setFocus();
        // With the old text selected, the first key typed replaces it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
        QTest::keyClick(box, Qt::Key_Return);
        break;
    }
    case 3: {
        const char* name = checks[below(rng, checks.size())];
        did = std::string("tick ") + name;
        QTest::mouseClick(window->findChild<QCheckBox*>(name), Qt::LeftButton);
        break;
    }
    case 4: {
        const std::array<Qt::Key, 4> keys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
        const char* name = below(rng, 2) ? "risk_fan_chart" : "risk_failure_chart";
        did = std::string("move the cursor on ") + name;
        QWidget* chart = window->findChild<QWidget*>(name);
        chart->setFocus();
        QTest::keyClick(chart, keys[below(rng, keys.size())]);
        break;
    }
    default:
        did = "press New Seed";
        // While the button is hidden the step presses nothing, yet the check below still runs.
        if (auto* button = window->findChild<QPushButton*>("risk_new_seed"); button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    return market_risk_mismatch(window);
}

std::string market_risk_mismatch(QWidget* window) {
    risk_runner* runner = runner_of(window);
    // Only a hang fails the wait; a busy machine takes longer.
    if (!QTest::qWaitFor([runner] { return runner->idle(); }, 120'000))
        return "the run never landed";
    // Must come before the test for a result: a refusal on show accounts for figures that are
    // absent or don't match the controls.
    if (!window->findChild<QLabel*>("risk_refusal")->isHidden())
        return {};
    auto* fan = dynamic_cast<risk_canvas*>(window->findChild<QWidget*>("risk_fan_chart"));
    if (!fan->result())
        return "no run is shown and no refusal says why";
    const risk_result& shown = *fan->result();
    // The entries of the method box must stand in the order of the risk_method enumerators, as the
    // index is cast straight to one.
    const auto method =
        static_cast<risk_method>(window->findChild<QComboBox*>("risk_method")->currentIndex());
    if (shown.settings.method != method)
        return "the run shown is of another method";
    // An unreadable box gives nullopt, which equals no number, so unreadable text without a
    // refusal is reported as a mismatch.
    if (number_in(window, "risk_fee") != shown.settings.fee_percent)
        return "the run shown has another fee";
    if (method != risk_method::history &&
        number_in(window, "risk_paths") != static_cast<double>(shown.settings.paths))
        return "the run shown has another count of paths";
    const QString heard = window->findChild<QWidget*>("risk_headline")->accessibleName();
    if (!heard.contains(QString::fromStdString(risk_success_line(shown))))
        return "the headline does not say the run shown";
    return {};
}

} // namespace corvantis::monkey
