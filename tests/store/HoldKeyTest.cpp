/*
 * Checks the hold-key chords in two ways: each case's texts and modifier flags against a table,
 * and isHeld against flag sets that add or drop modifiers. The table's row index is also the
 * expected position in allHoldKeys, so reordering either one breaks the first test.
 */
#include "store/HoldKey.h"

#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

namespace {

// Bits that lie outside every chord; the cases below expect a chord to stay held when either of
// them is added.
constexpr quint64 CapsLock = 0x10000;
constexpr quint64 Function = 0x800000;

// One expected row per case. Flags are compared with modifierFlags as raw numbers, so the literals
// in the table fix the exact bit values.
struct HoldKeyRow {
    HoldKey key;
    QString glyphs;
    QString title;
    QString label;
    QStringList keyCaps;
    quint64 flags;
};

} // namespace

TEST(HoldKey, TextsAndFlagsOfEveryCaseInOfferingOrder)
{
    const QList<HoldKeyRow> rows = {
        {HoldKey::ControlShift,
         "⌃⇧",
         "⌃⇧  Control + Shift",
         "Ctrl + Shift",
         {"Ctrl ⌃", "Shift ⇧"},
         0x60000},
        {HoldKey::OptionShift,
         "⌥⇧",
         "⌥⇧  Option + Shift",
         "Option + Shift",
         {"Option ⌥", "Shift ⇧"},
         0xA0000},
        {HoldKey::ControlOption,
         "⌃⌥",
         "⌃⌥  Control + Option",
         "Ctrl + Option",
         {"Ctrl ⌃", "Option ⌥"},
         0xC0000},
        {HoldKey::Option, "⌥", "⌥  Option", "Option", {"Option ⌥"}, 0x80000},
        {HoldKey::Shift, "⇧", "⇧  Shift", "Shift", {"Shift ⇧"}, 0x20000},
    };
    // Checked first so that at(i) below cannot run past either list.
    ASSERT_EQ(allHoldKeys().size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const HoldKeyRow &row = rows.at(i);
        // Labels every failure in this iteration with the row's raw value, because a row can
        // report several mismatches together.
        SCOPED_TRACE(rawValue(row.key).toStdString());
        EXPECT_EQ(allHoldKeys().at(i), row.key);
        EXPECT_EQ(glyphs(row.key), row.glyphs);
        EXPECT_EQ(title(row.key), row.title);
        EXPECT_EQ(label(row.key), row.label);
        EXPECT_EQ(keyCaps(row.key), row.keyCaps);
        EXPECT_EQ(modifierFlags(row.key), row.flags);
    }
}

TEST(HoldKey, HeldOnlyWhenTheFourModifiersMatchTheChordExactly)
{
    using namespace ModifierFlags;
    const struct {
        HoldKey key;
        quint64 flags;
        bool held;
    } cases[] = {
        {HoldKey::ControlShift, Control | Shift, true},
        {HoldKey::ControlShift, Control | Shift | CapsLock, true},
        {HoldKey::ControlShift, Control | Shift | Function, true},
        {HoldKey::ControlShift, Control | Shift | Command, false},
        {HoldKey::ControlShift, Control | Shift | Option, false},
        {HoldKey::ControlShift, Control, false},
        {HoldKey::ControlShift, 0, false},
        {HoldKey::Shift, Shift | CapsLock, true},
        {HoldKey::Shift, Shift | Control, false},
        {HoldKey::Option, Option, true},
        {HoldKey::ControlOption, Control | Option, true},
        {HoldKey::OptionShift, Option | Shift, true},
        {HoldKey::OptionShift, Option, false},
    };
    // The message adds the flags in hex because several cases share one key and differ only in
    // their flags.
    for (const auto &c : cases) {
        EXPECT_EQ(isHeld(c.key, c.flags), c.held)
            << rawValue(c.key).toStdString() << " flags 0x" << std::hex << c.flags;
    }
}
