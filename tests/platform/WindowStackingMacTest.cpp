#include "MacClick.h"
#include "MacProbe.h"
#include "platform/WindowStacking.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

// On the real desktop of a Mac: a click on a window made by createNonactivating() leaves the
// program in the background, where the same click on a panel Qt made by itself activates it.
namespace {
constexpr int DeadlineMs = 5000;
constexpr int PanelLevel = 3;
const QRect PanelFrame(240, 240, 200, 160);

// A floating tool window as the overlay and the panels are: frameless, above others, shown
// without activating and kept on screen while the program is inactive.
std::unique_ptr<QWidget> makeToolWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                         Qt::WindowStaysOnTopHint |
                                                         Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    window->setAutoFillBackground(true); // opaque: every pixel takes clicks
    window->setGeometry(PanelFrame);
    return window;
}

class WindowStackingMac : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("cocoa"))
            << "run on a Mac's own desktop (QT_QPA_PLATFORM=cocoa)";
    }
};

TEST_F(WindowStackingMac, AClickOnAPanelLeavesTheProgramInTheBackground)
{
    const auto window = makeToolWindow();
    WindowStacking::createNonactivating(*window);
    window->show();
    WindowStacking::floatAsPanel(window->windowHandle(), PanelLevel);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), DeadlineMs));

    const QString problem =
        clickWhileInactive(*window->windowHandle(), window->geometry().center(), DeadlineMs);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_FALSE(MacProbe::applicationIsActive());
}

TEST_F(WindowStackingMac, AClickOnAnOrdinaryToolWindowActivatesTheProgram)
{
    // The same click on a panel Qt made by itself: shows that the click above could have
    // activated the program.
    const auto window = makeToolWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), DeadlineMs));
    ASSERT_FALSE(WindowStacking::nativeFacts(window->windowHandle())->nonactivating);

    const QString problem =
        clickWhileInactive(*window->windowHandle(), window->geometry().center(), DeadlineMs);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([] { return MacProbe::applicationIsActive(); }, DeadlineMs));
}

} // namespace
