#include <QApplication>
#include <gtest/gtest.h>

// Every test binary gets a QApplication so widgets, clipboard and fonts work offscreen.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
