/*
 * Checks the how-to sentence HowTo builds from capture mode, hold key and pin behaviour. It is a
 * capture clause chosen by mode, then a pin clause, then a fixed gear-menu tail, joined by single
 * spaces, and only the hold mode names the keys.
 */
#include "history/HowTo.h"

#include <gtest/gtest.h>

TEST(HowTo, ExplainsEveryCaptureModeWithEveryPinBehaviour)
{
    const QString fade = QStringLiteral("Pins fade after 4 seconds.");
    const QString stay = QStringLiteral("Pins stay until you close them.");
    const QString tail = QStringLiteral(" Change this in the gear menu.");
    struct Case {
        CaptureMode mode;
        QString capture;
    };
    const Case cases[] = {
        {CaptureMode::HoldShift,
         QStringLiteral("Hold ⌃⇧ and drag across or down. Otherwise clicks pass through.")},
        {CaptureMode::Once,
         QStringLiteral("Press Start, then drag across or down once. Esc cancels.")},
        {CaptureMode::Always, QStringLiteral("Drag across or down anywhere. Press Esc to stop.")},
    };
    // Each mode with both pin behaviours gives the capture clause, a space, the pin clause and the
    // tail, which carries its own leading space.
    for (const Case &c : cases) {
        EXPECT_EQ(HowTo::sentence(c.mode, HoldKey::ControlShift, PinBehavior::Fade),
                  c.capture + u' ' + fade + tail);
        EXPECT_EQ(HowTo::sentence(c.mode, HoldKey::ControlShift, PinBehavior::Stay),
                  c.capture + u' ' + stay + tail);
    }
}

TEST(HowTo, HoldModeNamesTheCurrentHoldKey)
{
    const std::pair<HoldKey, QString> cases[] = {
        {HoldKey::ControlShift, QStringLiteral("⌃⇧")},
        {HoldKey::OptionShift, QStringLiteral("⌥⇧")},
        {HoldKey::ControlOption, QStringLiteral("⌃⌥")},
        {HoldKey::Option, QStringLiteral("⌥")},
        {HoldKey::Shift, QStringLiteral("⇧")},
    };
    // For each of five hold keys, the hold sentence puts that key's glyphs after Hold, while the
    // Once sentence stays the same as with the default key.
    for (const auto &[key, glyphs] : cases) {
        EXPECT_TRUE(HowTo::sentence(CaptureMode::HoldShift, key, PinBehavior::Stay)
                        .startsWith(QStringLiteral("Hold %1 and drag").arg(glyphs)));
        // The other modes do not depend on the hold key.
        EXPECT_EQ(HowTo::sentence(CaptureMode::Once, key, PinBehavior::Stay),
                  HowTo::sentence(CaptureMode::Once, HoldKey::ControlShift, PinBehavior::Stay));
    }
    // One whole sentence, so the joins between the clauses are checked too.
    EXPECT_EQ(HowTo::sentence(CaptureMode::HoldShift, HoldKey::Option, PinBehavior::Fade),
              QStringLiteral("Hold ⌥ and drag across or down. Otherwise clicks pass through. "
                             "Pins fade after 4 seconds. Change this in the gear menu."));
}
