// The point of a click on the tray icon, read from what the toolkit logs as it delivers it.
#include "app/TrayClickPoint.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

namespace {

// The category the toolkit's StatusNotifierItem logs under.
Q_LOGGING_CATEGORY(trayLog, "qt.qpa.tray")

TEST(TrayClickPoint, ReadsThePointOfEachClickOnce)
{
    TrayClickPoint::watch();
    EXPECT_EQ(TrayClickPoint::take(), std::nullopt);
    qCDebug(trayLog) << 1270 << 11;
    EXPECT_EQ(TrayClickPoint::take(), QPoint(1270, 11));
    EXPECT_EQ(TrayClickPoint::take(), std::nullopt);
    // Its other messages are no clicks.
    qCDebug(trayLog) << "registered" << 3;
    EXPECT_EQ(TrayClickPoint::take(), std::nullopt);
}

TEST(TrayClickPoint, ParsesTwoWholeNumbersOnly)
{
    const std::pair<QString, std::optional<QPoint>> cases[] = {
        {"1270 11", QPoint(1270, 11)}, {"-5 -1080", QPoint(-5, -1080)},  {"12", std::nullopt},
        {"1 2 3", std::nullopt},       {"\"Activate\" 1", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &[message, point] : cases)
        EXPECT_EQ(TrayClickPoint::parse(message), point) << message.toStdString();
}

} // namespace
