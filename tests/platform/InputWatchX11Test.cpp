// Runs against a real X server (tests/support/with-xvfb.sh starts one); input comes from xdotool,
// as it does from another program.
#include "platform/InputWatch.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int DeadlineMs = 5000;

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

TEST(InputWatchX11, ReportsPointerAndKeysOfOtherProgramsOnTheRootWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    struct Case {
        const char *name;
        QStringList arguments;
    };
    const std::vector<Case> cases = {
        // A mouse moves relatively; a warp of the pointer (xdotool mousemove) is not input.
        {"motion", {"mousemove_relative", "5", "5"}},
        {"key press and release", {"key", "shift"}},
        {"modifier held", {"keydown", "ctrl"}},
        {"modifier released", {"keyup", "ctrl"}},
        {"button", {"click", "1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh watch hears only what happens after it was made.
        const std::unique_ptr<InputWatch> watch = createInputWatch();
        ASSERT_TRUE(watch->isWatching());
        QSignalSpy inputs(watch.get(), &InputWatch::inputHappened);
        ASSERT_TRUE(xdotool(c.arguments));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !inputs.isEmpty(); }, DeadlineMs));
    }
}
