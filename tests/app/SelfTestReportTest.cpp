/*
 * Checks SelfTestReport's text and verdict: a header naming the platform, one line per added part
 * with its facts in parentheses, and a final result line. The expected verdict passes when no part
 * is missing and at least one was made. Parts the desktop does not offer are reported but do not
 * fail the report.
 */
#include "app/SelfTestReport.h"

#include <gtest/gtest.h>

namespace {
using State = SelfTestReport::State;

TEST(SelfTestReport, ListsEachPartWithItsFactsAndPasses)
{
    SelfTestReport report(QStringLiteral("cocoa"));
    report.add({QStringLiteral("tray item"), State::Made, {QStringLiteral("template image")}});
    report.add({QStringLiteral("overlay 1"),
                State::Made,
                {QStringLiteral("1440x900 at 0,0"), QStringLiteral("NSPanel"),
                 QStringLiteral("level 19")}});
    report.add({QStringLiteral("panel history"), State::Made, {}});

    EXPECT_TRUE(report.passed());
    // Facts are joined by commas inside one pair of parentheses; a part with no facts gets none.
    EXPECT_EQ(report.text().toStdString(), "Linnaro self-test on cocoa\n"
                                           "tray item: made (template image)\n"
                                           "overlay 1: made (1440x900 at 0,0, NSPanel, level 19)\n"
                                           "panel history: made\n"
                                           "result: pass\n");
}

TEST(SelfTestReport, VerdictTable)
{
    struct Case {
        const char *what;
        QList<State> states;
        bool passes;
        const char *lastLine;
    };
    // NotOffered counts neither way, so a report holding only NotOffered parts, or no parts, fails
    // as nothing made.
    const Case cases[] = {
        {"all made", {State::Made, State::Made}, true, "result: pass"},
        {"a tray the desktop does not offer",
         {State::NotOffered, State::Made},
         true,
         "result: pass"},
        {"one missing", {State::Made, State::Missing}, false, "result: fail (missing: part 2)"},
        {"two missing",
         {State::Missing, State::Missing},
         false,
         "result: fail (missing: part 1, part 2)"},
        {"nothing offered", {State::NotOffered}, false, "result: fail (nothing was made)"},
        {"no parts at all", {}, false, "result: fail (nothing was made)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SelfTestReport report(QStringLiteral("offscreen"));
        // Parts are named part 1, part 2 and so on, so the missing list in the last line can be
        // matched.
        for (qsizetype i = 0; i < c.states.size(); ++i)
            report.add({QStringLiteral("part %1").arg(i + 1), c.states[i], {}});
        EXPECT_EQ(report.passed(), c.passes);
        // SkipEmptyParts drops the empty piece after the final newline, so last() is the result
        // line.
        const QStringList lines = report.text().split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.last().toStdString(), c.lastLine);
    }
}

TEST(SelfTestReport, SaysWhenTheDesktopOffersNoPlaceForAPart)
{
    SelfTestReport report(QStringLiteral("offscreen"));
    report.add({QStringLiteral("tray item"), State::NotOffered, {}});
    EXPECT_TRUE(report.text().contains("tray item: not offered by this desktop\n"));
}

} // namespace
