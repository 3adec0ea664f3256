// Test entry for everything that builds widgets: one QApplication on the offscreen platform.
#include "ui/theme.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    return RUN_ALL_TESTS();
}
