/*
 * Checks that ModifierFlags converts the program's four chord bits to and from Qt modifiers, X11
 * event state and Carbon masks, in both directions. Bits outside the four modifiers, such as
 * keypad, group switch, locks and mouse buttons, are dropped on the way in.
 */
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

namespace {
#ifdef Q_OS_MACOS
// Qt on macOS reports ⌃ as Meta and ⌘ as Control.
constexpr Qt::KeyboardModifier QtControl = Qt::MetaModifier;
constexpr Qt::KeyboardModifier QtCommand = Qt::ControlModifier;
#else
constexpr Qt::KeyboardModifier QtControl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier QtCommand = Qt::MetaModifier;
#endif
} // namespace

TEST(ModifierFlags, DesktopModifiersMapToTheProgramsFlags)
{
    struct Case {
        Qt::KeyboardModifiers qt;
        quint64 flags;
    };
    // The hex rows are sums of the single flags. From these cases Shift is 0x20000, Control is
    // 0x40000 and Option is 0x80000, so 0x60000 is Control plus Shift.
    const Case cases[] = {
        {Qt::NoModifier, 0},
        {Qt::ShiftModifier, ModifierFlags::Shift},
        {QtControl, ModifierFlags::Control},
        {Qt::AltModifier, ModifierFlags::Option},
        {QtCommand, ModifierFlags::Command},
        {QtControl | Qt::ShiftModifier, 0x60000},
        {Qt::AltModifier | Qt::ShiftModifier, 0xA0000},
        {QtControl | Qt::AltModifier, 0xC0000},
        {Qt::ShiftModifier | QtControl | Qt::AltModifier | QtCommand, ModifierFlags::ChordMask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(ModifierFlags::fromQt(c.qt), c.flags);
        // toQt must return the exact Qt set, so the mapping is one-to-one for these four
        // modifiers.
        EXPECT_EQ(ModifierFlags::toQt(c.flags), c.qt);
    }
}

TEST(ModifierFlags, KeypadAndGroupSwitchAreNotChordModifiers)
{
    EXPECT_EQ(ModifierFlags::fromQt(Qt::KeypadModifier | Qt::GroupSwitchModifier), 0u);
    EXPECT_EQ(ModifierFlags::fromQt(Qt::KeypadModifier | Qt::ShiftModifier), ModifierFlags::Shift);
}

TEST(ModifierFlags, X11StateMapsShiftControlAltAndSuper)
{
    constexpr quint32 Shift = 1, Lock = 2, Control = 4, Mod1 = 8, Mod2 = 16, Mod4 = 64;
    constexpr quint32 Button1 = 256;
    EXPECT_EQ(ModifierFlags::fromX11State(0), 0u);
    EXPECT_EQ(ModifierFlags::fromX11State(Control | Shift), 0x60000u);
    EXPECT_EQ(ModifierFlags::fromX11State(Mod1), ModifierFlags::Option);
    EXPECT_EQ(ModifierFlags::fromX11State(Mod4), ModifierFlags::Command);
    // Caps Lock, Num Lock and held buttons never count.
    EXPECT_EQ(ModifierFlags::fromX11State(Control | Shift | Lock | Mod2 | Button1), 0x60000u);
    // Only the four modifier bits come back; Lock, Mod2 and button bits are never produced.
    EXPECT_EQ(ModifierFlags::toX11State(0xC0000), Control | Mod1);
    EXPECT_EQ(ModifierFlags::toX11State(ModifierFlags::ChordMask), Shift | Control | Mod1 | Mod4);
}

TEST(CarbonModifiers, ConvertsToAndFromFlags)
{
    struct Case {
        qint64 carbon;
        quint64 flags;
    };
    // From these rows the Carbon bits are Command 256, Shift 512, Option 2048 and Control 4096;
    // for example, 6144 is 2048 + 4096.
    const Case cases[] = {
        {0, 0},
        {6144, ModifierFlags::Control | ModifierFlags::Option},
        {4608, ModifierFlags::Control | ModifierFlags::Shift},
        {2560, ModifierFlags::Option | ModifierFlags::Shift},
        {2304, ModifierFlags::Option | ModifierFlags::Command},
        {256 | 512 | 2048 | 4096, ModifierFlags::ChordMask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.carbon);
        EXPECT_EQ(CarbonModifiers::toFlags(c.carbon), c.flags);
        EXPECT_EQ(CarbonModifiers::fromFlags(c.flags), c.carbon);
    }
}

TEST(CarbonModifiers, IgnoresBitsOutsideTheFourModifiers)
{
    EXPECT_EQ(CarbonModifiers::toFlags(6144 | 1 | 0x10000), CarbonModifiers::toFlags(6144));
    // Flag bits beyond the four modifiers are dropped, leaving only Shift's 512.
    EXPECT_EQ(CarbonModifiers::fromFlags(ModifierFlags::Shift | 0x10000 | 0x800000), 512);
}
