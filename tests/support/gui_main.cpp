// Test entry for everything that builds widgets: one QApplication on the offscreen platform, with one
// 1280 x 1024 screen like the desktop run's X server.
#include "offscreen_desktop.h"
#include "ui/theme.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const corvantis::testing_support::offscreen_desktop desktop;
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    return RUN_ALL_TESTS();
}
