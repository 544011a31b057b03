// The Qt tests share one QApplication on the offscreen platform.
#include <cstdlib>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>

#include "qt/session.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Two screens of 1280 x 1024: the first at a device pixel ratio of 1, the
    // second, to its right, at 2 (tests/qt/offscreen_screens.json).
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::string(platform) == "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KOBANU_SOURCE_DIR "/tests/qt/offscreen_screens.json", 1);
    QApplication app(argc, argv);
    QApplication::setFont(kobanu::UiFont());
    kobanu::InstallQtTranslations();
    return RUN_ALL_TESTS();
}
