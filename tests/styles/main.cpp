// Fonts need a QGuiApplication; the suite runs it on the offscreen platform with the program's own
// fonts registered, as the editor does at start-up.

#include "styles/FontRegistry.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FontRegistry::registerBundledFonts();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
