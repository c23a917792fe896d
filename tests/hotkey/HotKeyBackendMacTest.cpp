#include "hotkey/HotKeyBackendMac.h"
#include "MacProbe.h"

#include <gtest/gtest.h>

// The Carbon registration behind the global shortcut, read back through RegisterEventHotKey's
// own status: a combination this process holds cannot be registered a second time.
namespace {
constexpr int EventHotKeyExists = -9878; // eventHotKeyExistsErr
// F13 with control, option and shift (Carbon masks): free on a stock Mac.
constexpr HotKeyCombo Unusual{105, 0x1000 | 0x0800 | 0x0200};
constexpr HotKeyCombo Other{106, 0x1000 | 0x0800 | 0x0200};

TEST(HotKeyBackendMac, RegistersAndReleasesTheCombination)
{
    ASSERT_EQ(MacProbe::hotKeyRegistrationStatus(Unusual.keyCode, Unusual.modifiers), 0)
        << "the combination must be free before the test";
    {
        HotKeyBackendMac backend;
        ASSERT_TRUE(backend.grab(Unusual));
        EXPECT_EQ(MacProbe::hotKeyRegistrationStatus(Unusual.keyCode, Unusual.modifiers),
                  EventHotKeyExists);

        backend.ungrab(Unusual);
        EXPECT_EQ(MacProbe::hotKeyRegistrationStatus(Unusual.keyCode, Unusual.modifiers), 0);

        // Held again, then released with the backend itself.
        ASSERT_TRUE(backend.grab(Unusual));
        ASSERT_TRUE(backend.grab(Other));
        EXPECT_EQ(MacProbe::hotKeyRegistrationStatus(Other.keyCode, Other.modifiers),
                  EventHotKeyExists);
    }
    EXPECT_EQ(MacProbe::hotKeyRegistrationStatus(Unusual.keyCode, Unusual.modifiers), 0);
    EXPECT_EQ(MacProbe::hotKeyRegistrationStatus(Other.keyCode, Other.modifiers), 0);
}

} // namespace
