// Driving a Market Risk window as a user would, and waiting for its run without a timer.
#pragma once

#include "dialog_recorder.h"
#include "engine/calculation.h"
#include "risk/risk_canvas.h"
#include "risk/risk_controls.h"
#include "risk/risk_runner.h"
#include "risk/risk_window.h"
#include "sample_inputs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace corvantis::testing_support {

// Only a hang fails a wait; a busy machine takes longer.
inline constexpr int risk_hang_guard_ms = 120'000;

// The plan the window is measured on: 40 to 65 at 7 %, 10,000 a year on 50,000, 30 years of 60,000; it
// needs 55 years of history.
inline constexpr projection_inputs risk_plan = [] {
    projection_inputs plan = samples::saving_from_40;
    plan.distribution_years = 30;
    plan.desired_annual_distribution_input = 60'000.0;
    return plan;
}();

inline std::shared_ptr<const projection> shared_plan(const projection_inputs& inputs = risk_plan) {
    return std::make_shared<const projection>(compute_projection(inputs));
}

inline risk_runner* runner_of(QWidget* window) {
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* runner = dynamic_cast<risk_runner*>(child))
            return runner;
    return nullptr;
}

inline risk_canvas* canvas_of(QWidget* window, const char* name) {
    return dynamic_cast<risk_canvas*>(window->findChild<QWidget*>(name));
}

// Waits until the run the controls describe has landed.
inline void wait_for_run(QWidget* window) {
    risk_runner* runner = runner_of(window);
    ASSERT_NE(runner, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([runner] { return runner->idle(); }, risk_hang_guard_ms));
}

// Types text into a box and leaves it.
inline void set_box(QWidget* window, const char* name, const QString& text) {
    auto* box = window->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setText(text);
    emit box->editingFinished();
}

struct risk_window_fixture : ::testing::Test {
    dialog_recorder record;
    QWidget root;

    void SetUp() override { remembered_risk_controls().reset(); }

    QWidget* open(std::shared_ptr<const projection> plan = shared_plan()) {
        QWidget* window = open_market_risk(&root, std::move(plan), record.dialogs());
        wait_for_run(window);
        return window;
    }

    QWidget* open_active(std::shared_ptr<const projection> plan = shared_plan()) {
        QWidget* window = open(std::move(plan));
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
};

} // namespace corvantis::testing_support
