/*
 * Checks NoteText::shown, the one-line preview of a note. It keeps the first 32 user-perceived
 * characters, so a joined emoji sequence counts as one, and it turns each kind of line break into
 * a space.
 */
#include "store/NoteText.h"

#include <gtest/gtest.h>

TEST(NoteText, ShowsTheFirstThirtyTwoCharactersOnOneLine)
{
    // The last case expects "e" plus 1023 combining marks (1024 code units) and no "f": that one
    // character is capped, and nothing after the cap is shown.
    const struct {
        const char *name;
        QString note;
        QString shown;
    } cases[] = {
        {"short", QStringLiteral("gutter"), QStringLiteral("gutter")},
        {"forty characters", QString(40, u'a'), QString(32, u'a')},
        {"an emoji sequence is one character",
         QString(31, u'a') + QStringLiteral("👨‍👩‍👧‍👦") + QStringLiteral("b"),
         QString(31, u'a') + QStringLiteral("👨‍👩‍👧‍👦")},
        {"every kind of line break becomes a space",
         QStringLiteral("a\nb\rc\vd\fe\u2028f\u2029g\u0085h"), QStringLiteral("a b c d e f g h")},
        {"ten megabytes", QString(10'000'000, u'y'), QString(32, u'y')},
        {"combining marks stacked past any bound",
         QStringLiteral("e") + QString(5000, QChar(0x301)) + QStringLiteral("f"),
         QStringLiteral("e") + QString(32 * 32 - 1, QChar(0x301))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteText::shown(c.note), c.shown);
    }
}
