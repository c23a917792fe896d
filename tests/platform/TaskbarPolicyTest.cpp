/*
 * Checks that TaskbarPolicy starts out shown in the taskbar and emits changed, carrying the new
 * value, only when setShowsInTaskbar actually changes that value.
 */
#include "platform/TaskbarPolicy.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

TEST(TaskbarPolicy, AnnouncesOnlyRealChanges)
{
    TaskbarPolicy policy;
    QSignalSpy spy(&policy, &TaskbarPolicy::changed);
    EXPECT_TRUE(policy.showsInTaskbar());

    policy.setShowsInTaskbar(true);
    EXPECT_EQ(spy.count(), 0);
    policy.setShowsInTaskbar(false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(policy.showsInTaskbar());
    policy.setShowsInTaskbar(false);
    EXPECT_EQ(spy.count(), 1);
}
