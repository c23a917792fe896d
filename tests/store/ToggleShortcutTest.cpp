/*
 * Checks how a ToggleShortcut turns into menu symbols, how it is built from a key press or a Qt
 * key event, and how it round-trips through JSON. The cases pin down the rules of `from()`: Caps
 * Lock is dropped, and at least one other modifier is required. The characters are trimmed and
 * must leave exactly one character, which is upper-cased or replaced by a glyph for Space, Return,
 * Tab and Delete. `fromJson()` accepts only an object with all three fields of the right types.
 */
#include "store/ToggleShortcut.h"

#include "platform/KeyTable.h"
#include "platform/ModifierFlags.h"

#include <QHash>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace ModifierFlags;

namespace {

// An extra modifier bit next to the named flags, used to show that `from()` ignores it: alone it
// yields no shortcut, and with other modifiers it leaves no trace in `carbonModifiers`.
constexpr quint64 CapsLock = 0x10000;

// Formats a shortcut for failure messages as (keyCode, carbonModifiers, "label"), or "none" for an
// empty optional.
std::string describe(const std::optional<ToggleShortcut> &shortcut)
{
    if (!shortcut)
        return "none";
    return QStringLiteral("(%1, %2, \"%3\")")
        .arg(shortcut->keyCode)
        .arg(shortcut->carbonModifiers)
        .arg(shortcut->keyLabel)
        .toStdString();
}

} // namespace

// The bit values map to ⌃ 4096, ⌥ 2048, ⇧ 512 and ⌘ 256, always listed in that order. For example,
// 2304 = 2048 + 256 gives ⌥ then ⌘, and zero modifiers leaves only the label.
TEST(ToggleShortcut, SymbolsListModifiersInFixedOrderThenTheLabel)
{
    const struct {
        ToggleShortcut shortcut;
        QStringList symbols;
    } cases[] = {
        {{46, 6144, "M"}, {"⌃", "⌥", "M"}},
        {{46, 2304, "M"}, {"⌥", "⌘", "M"}},
        {{46, 4096 | 2048 | 512 | 256, "M"}, {"⌃", "⌥", "⇧", "⌘", "M"}},
        {{49, 512, "Space"}, {"⇧", "Space"}},
        {{46, 0, "M"}, {"M"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.shortcut.symbols(), c.symbols) << describe(c.shortcut);
}

TEST(ToggleShortcut, DefaultAndPresets)
{
    // A default-constructed shortcut equals the default one, and `displayText` joins the symbols
    // with no separator.
    EXPECT_EQ(ToggleShortcut::defaultShortcut(), (ToggleShortcut{46, 6144, "M"}));
    EXPECT_EQ(ToggleShortcut(), ToggleShortcut::defaultShortcut());
    EXPECT_EQ(ToggleShortcut::defaultShortcut().displayText(), "⌃⌥M");

    QStringList shown;
    for (const ToggleShortcut &preset : ToggleShortcut::presets())
        shown << preset.displayText();
    // The preset order is part of the contract; index 3 and index 4 are checked field by field
    // below.
    EXPECT_EQ(shown, QStringList({"⌃⌥M", "⌃⇧M", "⌥⇧M", "⌥⌘M", "⌃⌥R"}));
    EXPECT_EQ(ToggleShortcut::presets().at(3), (ToggleShortcut{46, 2304, "M"}));
    EXPECT_EQ(ToggleShortcut::presets().at(4), (ToggleShortcut{15, 6144, "R"}));
}

// Label case counts: "m" and "M" are different shortcuts even with the same key code and
// modifiers.
TEST(ToggleShortcut, EqualityAndHashUseAllThreeFields)
{
    const ToggleShortcut m{46, 6144, "M"};
    const ToggleShortcut otherLabel{46, 6144, "m"};
    EXPECT_NE(m, otherLabel);
    EXPECT_NE(m, (ToggleShortcut{46, 4608, "M"}));
    EXPECT_NE(m, (ToggleShortcut{15, 6144, "M"}));

    // Inserting an equal key replaces the value, so three inserts leave two entries and m maps to
    // 3, which shows hash and equality agree.
    QHash<ToggleShortcut, int> tags;
    tags.insert(m, 1);
    tags.insert(otherLabel, 2);
    tags.insert(ToggleShortcut{46, 6144, "M"}, 3);
    EXPECT_EQ(tags.size(), 2);
    EXPECT_EQ(tags.value(m), 3);
}

// "  r\n" trims to "r" and becomes "R". " \n\t" trims to nothing and "ab" has two characters, so
// both give none. The emoji with skin tone counts as one character, and a digit keeps its form.
// Key code -1 is rejected because it is outside the key table. In "M with everything", Caps Lock
// is dropped, leaving 6144 + 512 + 256.
TEST(ToggleShortcut, FromKeyPress)
{
    const struct {
        const char *name;
        KeyPress press;
        std::optional<ToggleShortcut> expected;
    } cases[] = {
        {"M without modifiers", {46, 0, "m"}, std::nullopt},
        {"M with Caps Lock only", {46, CapsLock, "m"}, std::nullopt},
        {"M with shift", {46, Shift, "m"}, ToggleShortcut{46, 512, "M"}},
        {"M with control and option", {46, Control | Option, "m"}, ToggleShortcut{46, 6144, "M"}},
        {"M with everything",
         {46, Control | Option | Shift | Command | CapsLock, "m"},
         ToggleShortcut{46, 6144 + 512 + 256, "M"}},
        {"Space with control", {49, Control, " "}, ToggleShortcut{49, 4096, "Space"}},
        {"Return with command", {36, Command, "\r"}, ToggleShortcut{36, 256, "↩"}},
        {"Tab with option", {48, Option, "\t"}, ToggleShortcut{48, 2048, "⇥"}},
        {"Delete with control", {51, Control, "\x7f"}, ToggleShortcut{51, 4096, "⌫"}},
        {"characters trimmed to one", {15, Control, "  r\n"}, ToggleShortcut{15, 4096, "R"}},
        {"characters trim to nothing", {100, Control, " \n\t"}, std::nullopt},
        {"no characters", {100, Control, ""}, std::nullopt},
        {"two characters", {100, Control, "ab"}, std::nullopt},
        {"one emoji sequence", {100, Option, "👍🏽"}, ToggleShortcut{100, 2048, "👍🏽"}},
        {"digit", {18, Control | Shift, "1"}, ToggleShortcut{18, 4608, "1"}},
        {"key outside the key table", {-1, Control, "m"}, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<ToggleShortcut> result = ToggleShortcut::from(c.press);
        EXPECT_EQ(result, c.expected) << c.name << ": got " << describe(result);
    }
}

// Qt events go through the same rules; plain M with no modifiers still gives none.
TEST(ToggleShortcut, FromRealKeyEvents)
{
    const QKeyEvent shiftM(QEvent::KeyPress, Qt::Key_M, Qt::ShiftModifier, "M");
    EXPECT_EQ(ToggleShortcut::from(shiftM), (ToggleShortcut{46, 512, "M"}))
        << describe(ToggleShortcut::from(shiftM));

    // Built through the platform mapping so the test reads the same on every desktop.
    const QKeyEvent controlOptionM(QEvent::KeyPress, Qt::Key_M, toQt(Control | Option), "m");
    // The modifiers come from `toQt`, so the expected 6144 holds whatever the platform's Qt
    // modifier mapping is.
    EXPECT_EQ(ToggleShortcut::from(controlOptionM), (ToggleShortcut{46, 6144, "M"}))
        << describe(ToggleShortcut::from(controlOptionM));

    const QKeyEvent controlSpace(QEvent::KeyPress, Qt::Key_Space, toQt(Control), " ");
    EXPECT_EQ(ToggleShortcut::from(controlSpace), (ToggleShortcut{49, 4096, "Space"}))
        << describe(ToggleShortcut::from(controlSpace));

    const QKeyEvent commandReturn(QEvent::KeyPress, Qt::Key_Return, toQt(Command), "\r");
    EXPECT_EQ(ToggleShortcut::from(commandReturn), (ToggleShortcut{36, 256, "↩"}))
        << describe(ToggleShortcut::from(commandReturn));

    const QKeyEvent plainM(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, "m");
    EXPECT_FALSE(ToggleShortcut::from(plainM));
}

// `toJson` writes keys in sorted order with no whitespace. `fromJson` tolerates whitespace and
// unknown fields, and accepts key code 4294967295 and an empty label.
TEST(ToggleShortcut, JsonIsCompactAndRoundTrips)
{
    const ToggleShortcut shortcut{15, 4608, "R"};
    const QByteArray json = shortcut.toJson();
    EXPECT_EQ(json, QByteArray(R"({"carbonModifiers":4608,"keyCode":15,"keyLabel":"R"})"));
    EXPECT_EQ(ToggleShortcut::fromJson(json), shortcut);

    const ToggleShortcut unicode{36, 256, "↩"};
    EXPECT_EQ(ToggleShortcut::fromJson(unicode.toJson()), unicode);

    EXPECT_EQ(ToggleShortcut::fromJson(R"({ "keyLabel": "M", "extra": [1], "keyCode": 46,
                                           "carbonModifiers": 6144 })"),
              ToggleShortcut::defaultShortcut());
    EXPECT_EQ(
        ToggleShortcut::fromJson(R"({"keyCode":4294967295,"carbonModifiers":0,"keyLabel":""})"),
        (ToggleShortcut{4294967295LL, 0, ""}));
}

// Each case breaks one rule: a missing field, a string, fraction or null where a number is needed,
// a key code below 0 or above 4294967295, a non-string label, a non-object, empty text, or
// truncated JSON.
TEST(ToggleShortcut, JsonThatIsNotAShortcutObjectGivesNone)
{
    const char *cases[] = {
        R"({"keyCode":46,"carbonModifiers":6144})",
        R"({"carbonModifiers":6144,"keyLabel":"M"})",
        R"({"keyCode":46,"keyLabel":"M"})",
        R"({"keyCode":"46","carbonModifiers":6144,"keyLabel":"M"})",
        R"({"keyCode":46.5,"carbonModifiers":6144,"keyLabel":"M"})",
        R"({"keyCode":-1,"carbonModifiers":6144,"keyLabel":"M"})",
        R"({"keyCode":4294967296,"carbonModifiers":6144,"keyLabel":"M"})",
        R"({"keyCode":46,"carbonModifiers":null,"keyLabel":"M"})",
        R"({"keyCode":46,"carbonModifiers":6144,"keyLabel":7})",
        R"([46,6144,"M"])",
        R"("M")",
        "",
        "not json",
        R"({"keyCode":46,"carbonModifiers":6144,"keyLabel":"M")",
    };
    for (const char *json : cases)
        EXPECT_FALSE(ToggleShortcut::fromJson(json)) << json;
}
