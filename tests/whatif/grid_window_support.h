// Driving a Sensitivity window as a user would, and waiting for its grid without a timer.
#pragma once

#include "dialog_recorder.h"
#include "whatif/grid_controls.h"
#include "whatif/grid_runner.h"
#include "whatif/grid_table.h"
#include "whatif/grid_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvantis::testing_support {

// Only a hang fails a wait; a busy machine takes longer.
inline constexpr int hang_guard_ms = 120'000;

struct grid_window_fixture {
    dialog_recorder record;
    std::vector<std::pair<QWidget*, std::shared_ptr<const projection>>> opened;
    QWidget root;

    grid_services services() {
        return {record.dialogs(), [this](QWidget* parent, std::shared_ptr<const projection> shown) {
                    opened.emplace_back(parent, std::move(shown));
                }};
    }

    QWidget* open(const projection_inputs& plan) { return open_sensitivity_grid(&root, plan, services()); }
};

inline grid_table* table_of(QWidget* window) {
    return dynamic_cast<grid_table*>(window->findChild<QWidget*>("grid_table"));
}

inline grid_runner* runner_of(QWidget* window) {
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* runner = dynamic_cast<grid_runner*>(child))
            return runner;
    return nullptr;
}

// Waits until every cell of the grid shown has arrived.
inline grid_model* finished(QWidget* window) {
    grid_model* cells = table_of(window)->cells();
    EXPECT_TRUE(QTest::qWaitFor([cells] { return cells->complete(); }, hang_guard_ms));
    return cells;
}

// What the window's controls hold, as typed.
inline control_texts controls_of(QWidget* window) {
    grid_controls controls;
    const auto axis = [window](const char* key) {
        return axis_boxes{window->findChild<QComboBox*>(QStringLiteral("%1_field").arg(key)),
                          window->findChild<QLineEdit*>(QStringLiteral("%1_from").arg(key)),
                          window->findChild<QLineEdit*>(QStringLiteral("%1_to").arg(key)),
                          window->findChild<QLineEdit*>(QStringLiteral("%1_step").arg(key))};
    };
    controls.rows = axis("rows");
    controls.columns = axis("columns");
    controls.figure = window->findChild<QComboBox*>("figure_selector");
    controls.todays_dollars = window->findChild<QCheckBox*>("todays_dollars_check");
    controls.inflation = window->findChild<QLineEdit*>("inflation_entry");
    return control_texts_of(controls);
}

// Types text into a box and leaves it.
inline void set_box(QWidget* window, const char* name, const QString& text) {
    auto* box = window->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setText(text);
    emit box->editingFinished();
}

} // namespace corvantis::testing_support
