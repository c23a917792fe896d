/*
 * Drives a CopyButton with a fake pasteboard and a manual clock. A click writes the button's
 * current text once and shows a cyan checkmark for exactly 1200 ms. Each click schedules its own
 * reset and none is cancelled, and a reset that falls due after the button is deleted must do
 * nothing.
 */
#include "FakePasteboard.h"
#include "ManualClock.h"
#include "Rendering.h"

#include "theme/CopyButton.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CopyButtonTest : public ::testing::Test {
protected:
    CopyButtonTest()
    {
        // The button is a raw pointer so that a test can delete it before its reset falls due; the
        // destructor deletes whatever is left, and deleting null does nothing.
        button = new CopyButton(pasteboard, clock, "240pt");
        button->resize(24, 24);
        button->show();
    }
    ~CopyButtonTest() override { delete button; }

    void click() { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(12, 12)); }
    int cyanPixels() const
    {
        return Rendering::count(Rendering::widget(*button), Rendering::isCyanish);
    }

    FakePasteboard pasteboard;
    ManualClock clock;
    CopyButton *button = nullptr;
};

} // namespace

TEST_F(CopyButtonTest, ClickReplacesThePasteboardWithTheText)
{
    pasteboard.contents = "something older";

    click();

    EXPECT_EQ(pasteboard.contents, "240pt");
    EXPECT_EQ(pasteboard.writes, 1);
}

TEST_F(CopyButtonTest, ShowsACyanCheckForOnePointTwoSeconds)
{
    EXPECT_EQ(button->symbol(), "doc.on.doc");
    EXPECT_EQ(cyanPixels(), 0);

    click();
    EXPECT_TRUE(button->isCopied());
    EXPECT_EQ(button->symbol(), "checkmark");
    EXPECT_GT(cyanPixels(), 10);

    clock.advance(1199);
    EXPECT_TRUE(button->isCopied());

    clock.advance(1);
    EXPECT_FALSE(button->isCopied());
    EXPECT_EQ(button->symbol(), "doc.on.doc");
    EXPECT_EQ(cyanPixels(), 0);
}

TEST_F(CopyButtonTest, EveryClickSchedulesItsOwnResetAndNoneIsCancelled)
{
    struct Case {
        int secondClickAt;
        // Whether the check shows at these times after the first click.
        std::vector<std::pair<int, bool>> shown;
    };
    // With a second click at 1000, the first reset at 1200 clears the check and the second reset
    // at 2200 finds it already clear. With a second click at 1500, the check was cleared at 1200,
    // comes back, and its own reset at 2700 clears it.
    const Case cases[] = {
        // The first click's reset clears the check, even though the second was later.
        {1000, {{1199, true}, {1200, false}, {2199, false}, {2200, false}}},
        // A click after the first reset shows the check again for its own 1.2 seconds.
        {1500, {{1200, false}, {1500, true}, {2699, true}, {2700, false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.secondClickAt);
        ManualClock localClock;
        FakePasteboard localPasteboard;
        CopyButton local(localPasteboard, localClock, "37pt");
        local.resize(24, 24);
        local.show();
        QSignalSpy changes(&local, &CopyButton::copiedChanged);
        int now = 0;
        QTest::mouseClick(&local, Qt::LeftButton, {}, QPoint(12, 12));
        bool secondDone = false;
        for (const auto &[at, expected] : c.shown) {
            // The second click happens once the loop reaches a check time at or after it, and the
            // clock is advanced to the click first, so later checks are timed from the true
            // moment.
            if (!secondDone && c.secondClickAt <= at) {
                localClock.advance(c.secondClickAt - now);
                now = c.secondClickAt;
                QTest::mouseClick(&local, Qt::LeftButton, {}, QPoint(12, 12));
                secondDone = true;
            }
            localClock.advance(at - now);
            now = at;
            EXPECT_EQ(local.isCopied(), expected) << "at " << at;
        }
        EXPECT_EQ(localPasteboard.writes, 2);
        EXPECT_EQ(localClock.pendingCount(), 0);
        // At 1000 there are two copiedChanged signals, on and off, because the second click and
        // the second reset change nothing; at 1500 every click and every reset changes the state,
        // four in all.
        EXPECT_EQ(changes.count(), c.secondClickAt < 1200 ? 2 : 4);
    }
}

TEST_F(CopyButtonTest, ResetAfterTheButtonIsGoneDoesNothing)
{
    click();
    delete button;
    button = nullptr;

    clock.advance(1200);

    EXPECT_EQ(pasteboard.contents, "240pt");
}

TEST_F(CopyButtonTest, CopiesTheTextItHasAtClickTime)
{
    button->setCopyText("120px");
    click();

    EXPECT_EQ(pasteboard.contents, "120px");
}
