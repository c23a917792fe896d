/*
 * On macOS, checks that after applyToApplication every setShowsInTaskbar call changes the
 * application's activation policy at once, including repeats of the same value. MacProbe reads the
 * policy back as Regular when the app is shown and Accessory when it is hidden.
 */
#include "MacProbe.h"
#include "platform/TaskbarPolicy.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {
// These are the values MacProbe reports for the two policies.
constexpr int Regular = 0;
constexpr int Accessory = 1;

TEST(TaskbarPolicyMac, EveryShowInDockChangeSetsTheActivationPolicy)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("cocoa"));
    TaskbarPolicy policy;
    policy.setShowsInTaskbar(true);
    policy.applyToApplication();
    ASSERT_EQ(MacProbe::activationPolicy(), Regular);

    struct Step {
        bool showInDock;
        int policy;
    };
    const Step steps[] = {{false, Accessory},
                          {true, Regular},
                          {false, Accessory},
                          {false, Accessory},
                          {true, Regular}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.showInDock ? "Show in Dock on" : "Show in Dock off");
        policy.setShowsInTaskbar(step.showInDock);
        EXPECT_EQ(MacProbe::activationPolicy(), step.policy);
    }
}

} // namespace
