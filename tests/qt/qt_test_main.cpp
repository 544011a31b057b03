// The Qt tests share one QApplication on the offscreen platform.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "qt/session.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setFont(kobanu::UiFont());
    kobanu::InstallQtTranslations();
    return RUN_ALL_TESTS();
}
