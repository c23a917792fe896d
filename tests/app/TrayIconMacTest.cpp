/*
 * Installs the tray icon on the real macOS menu bar and checks two views of it: the program's own,
 * and the menu bar's as seen through MacProbe. In both, a status item must appear whose button
 * carries a template image. Each check polls until a deadline, since the item need not be there at
 * once.
 */
#include "MacProbe.h"
#include "app/TrayIcon.h"
#include "platform/TrayHostWatch.h"

#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

// The status item in the real menu bar.
namespace {
constexpr int DeadlineMs = 5000;

TEST(TrayIconMac, StatusItemShowsATemplateImage)
{
    // Under any other platform plugin the menu bar is never reached, so the test stops here rather
    // than checking something else.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("cocoa"));
    QMenu menu;
    menu.addAction(QStringLiteral("Quit Linnaro"));
    bool fellBack = false;
    const auto watch = createTrayHostWatch();
    // The fallback callback only records that it ran, which this test expects never to happen.
    TrayIcon tray(
        &menu, [&fellBack] { fellBack = true; }, *watch);
    tray.install();

    ASSERT_TRUE(QTest::qWaitFor([&tray] { return tray.isShown(); }, DeadlineMs));
    EXPECT_FALSE(fellBack) << "the menu bar always takes status items";
    EXPECT_TRUE(tray.showsTemplateImage());
    // The program can believe it is shown before the menu bar has a button, so the button is
    // waited for separately, again within the deadline.
    ASSERT_TRUE(QTest::qWaitFor([] { return MacProbe::statusItem().found; }, DeadlineMs))
        << "no status item button in the menu bar";
    const MacProbe::StatusItem item = MacProbe::statusItem();
    EXPECT_TRUE(item.hasImage);
    EXPECT_TRUE(item.templateImage) << "the menu bar would not tint it";
}

} // namespace
