/*
 * Checks the text forms the store enums use. rawValue gives each case's lower-camel-case name, and
 * the matching FromRawValue function maps that name back. Any other text, even a change of letter
 * case, gives an empty optional. The last test uses each enum as a QHash key.
 */
#include "store/Axis.h"
#include "store/CaptureMode.h"
#include "store/HoldKey.h"
#include "store/PinBehavior.h"

#include <QHash>
#include <gtest/gtest.h>

TEST(RawValue, EveryCaseRoundTripsThroughItsCaseName)
{
    EXPECT_EQ(rawValue(Axis::Horizontal), "horizontal");
    EXPECT_EQ(rawValue(Axis::Vertical), "vertical");
    EXPECT_EQ(rawValue(CaptureMode::HoldShift), "holdShift");
    EXPECT_EQ(rawValue(CaptureMode::Once), "once");
    EXPECT_EQ(rawValue(CaptureMode::Always), "always");
    EXPECT_EQ(rawValue(PinBehavior::Stay), "stay");
    EXPECT_EQ(rawValue(PinBehavior::Fade), "fade");

    // HoldKey has no spelled-out checks here; its names are covered by the round trip below and by
    // the word list in the next test.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical})
        EXPECT_EQ(axisFromRawValue(rawValue(axis)), axis);
    for (CaptureMode mode : {CaptureMode::HoldShift, CaptureMode::Once, CaptureMode::Always})
        EXPECT_EQ(captureModeFromRawValue(rawValue(mode)), mode);
    for (PinBehavior behavior : {PinBehavior::Stay, PinBehavior::Fade})
        EXPECT_EQ(pinBehaviorFromRawValue(rawValue(behavior)), behavior);
    for (HoldKey key : allHoldKeys())
        EXPECT_EQ(holdKeyFromRawValue(rawValue(key)), key);
}

TEST(RawValue, OnlyTheExactCaseNameConverts)
{
    // Listed in the order allHoldKeys returns, so index i pairs each word with its key.
    const QStringList holdKeyWords = {"controlShift", "optionShift", "controlOption", "option",
                                      "shift"};
    for (int i = 0; i < holdKeyWords.size(); ++i) {
        const QString word = holdKeyWords.at(i);
        EXPECT_EQ(holdKeyFromRawValue(word), allHoldKeys().at(i)) << word.toStdString();
        // Only the first letter is changed, so the rejection comes from letter case alone.
        const QString capitalised = word.left(1).toUpper() + word.mid(1);
        EXPECT_FALSE(holdKeyFromRawValue(capitalised)) << capitalised.toStdString();
    }
    // Empty text, a leading space and the capitalised names of other enums' cases are refused by
    // all four readers.
    for (const QString &bad : {QString(), QStringLiteral(" shift"), QStringLiteral("Horizontal"),
                               QStringLiteral("HoldShift"), QStringLiteral("Fade")}) {
        EXPECT_FALSE(holdKeyFromRawValue(bad));
        EXPECT_FALSE(axisFromRawValue(bad));
        EXPECT_FALSE(captureModeFromRawValue(bad));
        EXPECT_FALSE(pinBehaviorFromRawValue(bad));
    }
}

TEST(RawValue, EnumsServeAsHashKeys)
{
    QHash<HoldKey, QString> titles;
    for (HoldKey key : allHoldKeys())
        titles.insert(key, title(key));
    QHash<CaptureMode, int> modes{{CaptureMode::Once, 1}, {CaptureMode::Always, 2}};
    QHash<PinBehavior, int> behaviors{{PinBehavior::Fade, 1}};
    QHash<Axis, int> axes{{Axis::Vertical, 1}};
    // QHash keeps one entry per distinct key, so five entries means allHoldKeys gives five
    // different keys.
    EXPECT_EQ(titles.size(), 5);
    EXPECT_EQ(modes.value(CaptureMode::Always), 2);
    EXPECT_FALSE(behaviors.contains(PinBehavior::Stay));
    EXPECT_TRUE(axes.contains(Axis::Vertical));
}
