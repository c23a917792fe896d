/*
 * Checks KeyTable, a fixed table linking the program's integer key codes to Qt keys and to X
 * keysyms in both directions; absent entries come back as empty optionals. keyPressFrom builds a
 * KeyPress from a Qt key event: it looks the Qt key up in the table, converts the modifiers
 * through ModifierFlags and takes the characters from the key code rather than from the event's
 * text.
 */
#include "platform/KeyTable.h"
#include "platform/ModifierFlags.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char *name;
    int keyCode;
    int qtKey;
    quint32 keysym;
    QString characters;
};

// Letters use their lower-case keysyms. Keys that type no visible character, such as Return,
// Escape and the arrows, carry an empty characters string.
const KeyCase KeyCases[] = {
    {"A", 0, Qt::Key_A, 0x61, QStringLiteral("a")},
    {"M", 46, Qt::Key_M, 0x6d, QStringLiteral("m")},
    {"R", 15, Qt::Key_R, 0x72, QStringLiteral("r")},
    {"B", 11, Qt::Key_B, 0x62, QStringLiteral("b")},
    {"Digit5", 23, Qt::Key_5, 0x35, QStringLiteral("5")},
    {"Digit0", 29, Qt::Key_0, 0x30, QStringLiteral("0")},
    {"Minus", 27, Qt::Key_Minus, 0x2d, QStringLiteral("-")},
    {"Quote", 39, Qt::Key_Apostrophe, 0x27, QStringLiteral("'")},
    {"Grave", 50, Qt::Key_QuoteLeft, 0x60, QStringLiteral("`")},
    {"Backslash", 42, Qt::Key_Backslash, 0x5c, QStringLiteral("\\")},
    {"Space", 49, Qt::Key_Space, 0x20, QStringLiteral(" ")},
    {"Return", 36, Qt::Key_Return, 0xff0d, QString()},
    {"Tab", 48, Qt::Key_Tab, 0xff09, QString()},
    {"Delete", 51, Qt::Key_Backspace, 0xff08, QString()},
    {"Escape", 53, Qt::Key_Escape, 0xff1b, QString()},
    {"F1", 122, Qt::Key_F1, 0xffbe, QString()},
    {"F2", 120, Qt::Key_F2, 0xffbf, QString()},
    {"F12", 111, Qt::Key_F12, 0xffc9, QString()},
    {"Left", 123, Qt::Key_Left, 0xff51, QString()},
    {"Right", 124, Qt::Key_Right, 0xff53, QString()},
    {"Down", 125, Qt::Key_Down, 0xff54, QString()},
    {"Up", 126, Qt::Key_Up, 0xff52, QString()},
};

} // namespace

TEST(KeyTable, MapsKeyCodesToQtKeysAndKeysymsBothWays)
{
    // All four lookups are checked for each row, so each row must be exact in both directions.
    for (const KeyCase &c : KeyCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyTable::qtKeyForKeyCode(c.keyCode), c.qtKey);
        EXPECT_EQ(KeyTable::keyCodeForQtKey(c.qtKey), c.keyCode);
        EXPECT_EQ(KeyTable::keysymForKeyCode(c.keyCode), c.keysym);
        EXPECT_EQ(KeyTable::keyCodeForKeysym(c.keysym), c.keyCode);
    }
}

TEST(KeyTable, EveryKeyCodeAppearsOnceAndRoundTrips)
{
    // Walks every code from 0 to 127 and skips the gaps. Any code the table holds must also have a
    // keysym, and both reverse lookups must land back on that code, which fails if two codes share
    // a Qt key or a keysym.
    for (int keyCode = 0; keyCode < 128; ++keyCode) {
        const std::optional<int> qtKey = KeyTable::qtKeyForKeyCode(keyCode);
        if (!qtKey)
            continue;
        SCOPED_TRACE(keyCode);
        EXPECT_EQ(KeyTable::keyCodeForQtKey(*qtKey), keyCode);
        const std::optional<quint32> keysym = KeyTable::keysymForKeyCode(keyCode);
        ASSERT_TRUE(keysym.has_value());
        EXPECT_EQ(KeyTable::keyCodeForKeysym(*keysym), keyCode);
    }
}

TEST(KeyTable, UnknownKeysHaveNoEntry)
{
    EXPECT_FALSE(KeyTable::qtKeyForKeyCode(10).has_value()); // ISO section key: not in the table
    // Negative and very large codes also give no entry.
    EXPECT_FALSE(KeyTable::qtKeyForKeyCode(-1).has_value());
    EXPECT_FALSE(KeyTable::qtKeyForKeyCode(4242).has_value());
    EXPECT_FALSE(KeyTable::keyCodeForQtKey(Qt::Key_MediaPlay).has_value());
    // Qt::Key_Exclam has no key of its own; only keyPressFrom, given Shift, resolves it to the 1
    // key.
    EXPECT_FALSE(KeyTable::keyCodeForQtKey(Qt::Key_Exclam).has_value());
    EXPECT_FALSE(KeyTable::keysymForKeyCode(52).has_value());
    EXPECT_FALSE(KeyTable::keyCodeForKeysym(0x1008ff14).has_value()); // XF86AudioPlay
}

TEST(KeyTable, UpperCaseKeysymsAndBacktabNameTheSameKeys)
{
    // Reverse lookups accept aliases: upper-case M resolves to the same key as lower-case 0x6d,
    // and ISO_Left_Tab and Backtab resolve to Tab's 48. The forward lookups still give the
    // lower-case and plain Tab values.
    EXPECT_EQ(KeyTable::keyCodeForKeysym(0x4d), 46);   // XK_M
    EXPECT_EQ(KeyTable::keyCodeForKeysym(0xfe20), 48); // XK_ISO_Left_Tab
    EXPECT_EQ(KeyTable::keyCodeForQtKey(Qt::Key_Backtab), 48);
}

TEST(KeyTable, KeyPressFromEventUsesTableAndModifiers)
{
    struct Case {
        const char *name;
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int keyCode;
        quint64 flags;
        QString characters;
    };
    // Modifiers are built through ModifierFlags::toQt so the Control and Command rows hold on
    // macOS, where Qt swaps them. Characters come from the key code, not the text: Ctrl+Alt+M with
    // no text still gives m, and Shift+1 arrives as Key_Exclam but maps back to code 18 and 1.
    // Key_Exclam without Shift, and an unknown key, give -1 but keep their flags.
    const Case cases[] = {
        {"M alone", Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), 46, 0, QStringLiteral("m")},
        {"Shift+M", Qt::Key_M, Qt::ShiftModifier, QStringLiteral("M"), 46, ModifierFlags::Shift,
         QStringLiteral("m")},
        {"Ctrl+Alt+M", Qt::Key_M, ModifierFlags::toQt(ModifierFlags::Control) | Qt::AltModifier,
         QString(), 46, ModifierFlags::Control | ModifierFlags::Option, QStringLiteral("m")},
        {"Ctrl+Space", Qt::Key_Space, ModifierFlags::toQt(ModifierFlags::Control),
         QStringLiteral(" "), 49, ModifierFlags::Control, QStringLiteral(" ")},
        {"Super+Return", Qt::Key_Return, ModifierFlags::toQt(ModifierFlags::Command),
         QStringLiteral("\r"), 36, ModifierFlags::Command, QString()},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"), 53, 0, QString()},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QString(), 48, ModifierFlags::Shift,
         QString()},
        {"Shift+1 gives !", Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"), 18,
         ModifierFlags::Shift, QStringLiteral("1")},
        {"Shift+/ gives ?", Qt::Key_Question, Qt::ShiftModifier, QStringLiteral("?"), 44,
         ModifierFlags::Shift, QStringLiteral("/")},
        {"F5", Qt::Key_F5, Qt::AltModifier, QString(), 96, ModifierFlags::Option, QString()},
        {"unknown key", Qt::Key_MediaPlay, ModifierFlags::toQt(ModifierFlags::Control), QString(),
         -1, ModifierFlags::Control, QString()},
        {"! without Shift", Qt::Key_Exclam, Qt::NoModifier, QStringLiteral("!"), -1, 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers, c.text);
        const KeyPress press = KeyTable::keyPressFrom(event);
        EXPECT_EQ(press.keyCode, c.keyCode);
        EXPECT_EQ(press.modifierFlags, c.flags);
        EXPECT_EQ(press.charactersIgnoringModifiers, c.characters);
    }
}
