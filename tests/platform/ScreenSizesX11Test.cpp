// Runs against a real X server (tests/support/with-xvfb.sh starts one).
#include "platform/ScreenSizesX11.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(ScreenSizesX11, NamesEveryScreenAsQtDoesWithTheSizeTheServerReports)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QHash<QString, QSizeF> reported = ScreenSizesX11::reported();
    for (const QScreen *screen : QGuiApplication::screens()) {
        SCOPED_TRACE(screen->name().toStdString());
        ASSERT_TRUE(reported.contains(screen->name()));
        // Xvfb reports a size of its own (from its dpi), which Qt then takes as it is.
        EXPECT_EQ(reported.value(screen->name()), screen->physicalSize());
    }
}
