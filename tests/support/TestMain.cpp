#include <QApplication>
#include <gtest/gtest.h>

// Every test binary gets a QApplication so widgets, clipboard and fonts work offscreen.
int main(int argc, char **argv)
{
    // Test discovery runs the binaries at build time, where there may be no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
