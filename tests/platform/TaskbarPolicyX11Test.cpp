/*
 * Checks apply() on a widget. A top-level window becomes Qt::Tool when hidden from the taskbar and
 * Qt::Window when shown, keeping its other flags, geometry and visibility. Hidden windows stay
 * hidden, and child widgets and a null pointer are left alone.
 */
#include "platform/TaskbarPolicy.h"

#include <QWidget>
#include <gtest/gtest.h>

// On Linux the policy is carried by the panels' window type.
TEST(TaskbarPolicy, ApplySwitchesWindowTypeAndKeepsOtherFlagsAndVisibility)
{
    TaskbarPolicy policy;
    // The frameless and stays-on-top flags are set so the test can check that they survive the
    // change of window type.
    QWidget panel(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    panel.setGeometry(100, 120, 300, 200);
    panel.show();
    ASSERT_TRUE(panel.isVisible());

    policy.setShowsInTaskbar(false);
    policy.apply(&panel);
    EXPECT_EQ(panel.windowType(), Qt::Tool);
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.geometry(), QRect(100, 120, 300, 200));

    policy.setShowsInTaskbar(true);
    policy.apply(&panel);
    EXPECT_EQ(panel.windowType(), Qt::Window);
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(panel.isVisible());
}

TEST(TaskbarPolicy, ApplyLeavesHiddenWindowsHiddenAndChildrenAlone)
{
    TaskbarPolicy policy;
    policy.setShowsInTaskbar(false);
    QWidget hidden;
    policy.apply(&hidden);
    EXPECT_EQ(hidden.windowType(), Qt::Tool);
    EXPECT_FALSE(hidden.isVisible());

    QWidget child(&hidden);
    policy.apply(&child);
    EXPECT_EQ(child.windowType(), Qt::Widget);
    policy.apply(nullptr);
}
