/*
 * Compares what Desktop::pointerState reports on macOS with direct readings from MacProbe. The
 * pointer is warped to target points and polled until the reported position matches. Posted
 * modifier flags must come back masked by ModifierFlags::ChordMask. SetUp fails each test unless
 * Qt runs on the cocoa platform.
 */
#include "MacProbe.h"
#include "platform/Desktop.h"
#include "platform/ModifierFlags.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

// The pointer and the modifiers the overlay polls, against NSEvent's own readings.
namespace {
// The longest each poll waits for the system to reflect a warp or a posted modifier event.
constexpr int DeadlineMs = 5000;
constexpr quint64 Control = 0x40000;
constexpr quint64 Shift = 0x20000;

class DesktopMac : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("cocoa"));
        desktop = createDesktop();
    }
    std::unique_ptr<Desktop> desktop;
};

TEST_F(DesktopMac, PointerIsInQtsGlobalCoordinates)
{
    const QPointF targets[] = {{120, 140}, {301, 57}};
    for (const QPointF target : targets) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(target.x()).arg(target.y()).toStdString());
        MacProbe::warpPointer(target);
        // Polls instead of reading once, because the warped position may not show up in the
        // readout immediately.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return desktop->pointerState().position == target; }, DeadlineMs))
            << "pointer read at " << desktop->pointerState().position.x() << ","
            << desktop->pointerState().position.y();
        EXPECT_EQ(desktop->pointerState().position, MacProbe::mouseLocation());
    }
}

TEST_F(DesktopMac, ModifiersAreNSEventsChordBits)
{
    // Posting events needs the Accessibility permission, so the test stops here with a hint
    // instead of timing out below.
    ASSERT_TRUE(MacProbe::mayPostEvents())
        << "allow the program running the tests under Privacy & Security → Accessibility";
    MacProbe::postModifierFlags(Control | Shift);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return (MacProbe::modifierFlags() & (Control | Shift)) == (Control | Shift); },
        DeadlineMs));
    // The reading must equal MacProbe's flags after ChordMask, so any bits outside the mask must
    // not appear in pointerState.
    EXPECT_EQ(desktop->pointerState().modifierFlags,
              MacProbe::modifierFlags() & ModifierFlags::ChordMask);
    EXPECT_EQ(desktop->pointerState().modifierFlags, Control | Shift);

    // Posting no flags releases both modifiers, which must read back as zero.
    MacProbe::postModifierFlags(0);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return (MacProbe::modifierFlags() & ModifierFlags::ChordMask) == 0; }, DeadlineMs));
    EXPECT_EQ(desktop->pointerState().modifierFlags, 0u);
}

} // namespace
