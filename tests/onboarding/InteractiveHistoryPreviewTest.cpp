/*
 * Tests the onboarding's sample history row with a manual clock and a fake pasteboard: the copy
 * pill, the note field with its copy and clear buttons, the hide toggle, and the timing of the
 * copied and flicker states. The fixture turns animation off and shows the preview at a fixed
 * size, so child visibility can be checked. Time moves only when a test calls clock.advance, which
 * lets each timing be checked on both sides of its exact millisecond edge.
 */
#include "onboarding/InteractiveHistoryPreview.h"
#include "FakePasteboard.h"
#include "ManualClock.h"
#include "panels/PillButton.h"
#include "onboarding/SampleBar.h"
#include "theme/Theme.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class InteractiveHistoryPreviewTest : public ::testing::Test {
protected:
    // clock and pasteboard are declared before preview, so they are built first and outlive it.
    InteractiveHistoryPreviewTest()
        : preview(clock, pasteboard)
    {
        preview.setAnimated(false);
        preview.resize(444, 200);
        preview.show();
    }

    // Visibility relative to the preview, so it holds regardless of where the top-level window
    // sits.
    bool shown(QWidget *widget) const { return widget->isVisibleTo(&preview); }

    ManualClock clock;
    FakePasteboard pasteboard;
    InteractiveHistoryPreview preview;
};

} // namespace

TEST_F(InteractiveHistoryPreviewTest, StartsFresh)
{
    EXPECT_EQ(preview.sampleNote(), QStringLiteral("Button width"));
    EXPECT_FALSE(preview.pxCopied());
    EXPECT_FALSE(preview.pxFlicker());
    EXPECT_FALSE(preview.noteCopied());
    EXPECT_FALSE(preview.noteFlicker());
    EXPECT_FALSE(preview.pinsHidden());
    EXPECT_EQ(preview.copyPill()->text(), QStringLiteral("Copy"));
    EXPECT_EQ(preview.copyPill()->toolTip(), QStringLiteral("Copy 240pt"));
    EXPECT_EQ(preview.hideButton()->text(), QStringLiteral("Hide"));
    EXPECT_EQ(preview.noteField()->placeholderText(), QStringLiteral("Add a note…"));
    // Dimmed like the history row's own placeholder.
    EXPECT_EQ(preview.noteField()->palette().color(QPalette::PlaceholderText), Theme::white(0.3));
    EXPECT_TRUE(shown(preview.copyNoteButton()));
    EXPECT_TRUE(shown(preview.clearNoteButton()));
    EXPECT_EQ(preview.copyNoteButton()->toolTip(), QStringLiteral("Copy note"));
    EXPECT_EQ(preview.clearNoteButton()->toolTip(), QStringLiteral("Clear note"));
}

TEST_F(InteractiveHistoryPreviewTest, CopyPillCopiesTheValueAndBlinksTwice)
{
    pasteboard.contents = QStringLiteral("something else");
    QTest::mouseClick(preview.copyPill(), Qt::LeftButton);
    EXPECT_EQ(pasteboard.contents, QStringLiteral("240pt"));
    EXPECT_EQ(preview.copyPill()->text(), QStringLiteral("Copied"));
    EXPECT_EQ(preview.copyPill()->pillStyle().foreground, QColor(Qt::black));

    struct Step {
        int atMs;
        bool flicker;
        bool copied;
    };
    // Two blinks: flicker on from 0 to 139, off at 140, on again at 280, off at 440. Copied holds
    // through 1199 and clears at 1200.
    const Step steps[] = {{0, true, true},     {139, true, true},  {140, false, true},
                          {280, true, true},   {440, false, true}, {1199, false, true},
                          {1200, false, false}};
    int now = 0;
    for (const Step &step : steps) {
        // Advances by the gap from the previous step, so the clock lands exactly on each step's
        // time.
        clock.advance(step.atMs - now);
        now = step.atMs;
        EXPECT_EQ(preview.pxFlicker(), step.flicker) << step.atMs;
        EXPECT_EQ(preview.pxCopied(), step.copied) << step.atMs;
    }
    EXPECT_EQ(preview.copyPill()->text(), QStringLiteral("Copy"));
}

TEST_F(InteractiveHistoryPreviewTest, RepeatedCopiesInterleaveWithoutCancelling)
{
    preview.triggerPxCopy();
    clock.advance(600);
    // The second copy comes at 600, while the first one's timers are still pending.
    preview.triggerPxCopy();
    clock.advance(600); // 1.2 s after the first press: its reset lands
    EXPECT_FALSE(preview.pxCopied());
    // At 1800 the second copy's own reset lands too, and copied stays off.
    clock.advance(600);
    EXPECT_FALSE(preview.pxCopied());
    // Each trigger wrote to the pasteboard, so a second press is not swallowed while the first is
    // still showing Copied.
    EXPECT_EQ(pasteboard.writes, 2);
}

TEST_F(InteractiveHistoryPreviewTest, NoteCopyTrimsAndIgnoresBlankNotes)
{
    struct Case {
        QString note;
        QString copied; // empty: nothing copied
    };
    const Case cases[] = {
        {QStringLiteral("  abc "), QStringLiteral("abc")},
        {QStringLiteral("  abc\n"), QStringLiteral("abc")},
        {QStringLiteral("   "), {}},
    };
    for (const Case &c : cases) {
        pasteboard.contents = QStringLiteral("before");
        // The pasteboard is reset before each case, so a blank note that copies nothing is caught.
        preview.setSampleNote(c.note);
        // Any raw text shows both small buttons, spaces included.
        EXPECT_TRUE(shown(preview.copyNoteButton()));
        EXPECT_TRUE(shown(preview.clearNoteButton()));
        QTest::mouseClick(preview.copyNoteButton(), Qt::LeftButton);
        if (c.copied.isEmpty()) {
            EXPECT_EQ(pasteboard.contents, QStringLiteral("before"));
            EXPECT_FALSE(preview.noteCopied());
            EXPECT_FALSE(preview.noteFlicker());
        } else {
            EXPECT_EQ(pasteboard.contents, c.copied);
            EXPECT_TRUE(preview.noteCopied());
            EXPECT_TRUE(preview.noteFlicker());
            // 160 ms ends the flicker, and 1040 more brings the total to 1200, when copied clears.
            // That leaves no state over for the next case.
            clock.advance(160);
            EXPECT_FALSE(preview.noteFlicker());
            EXPECT_TRUE(preview.noteCopied());
            clock.advance(1040);
            EXPECT_FALSE(preview.noteCopied());
        }
    }
}

TEST_F(InteractiveHistoryPreviewTest, ClearNoteHidesTheNoteButtons)
{
    QTest::mouseClick(preview.clearNoteButton(), Qt::LeftButton);
    EXPECT_EQ(preview.sampleNote(), QString());
    EXPECT_FALSE(shown(preview.copyNoteButton()));
    EXPECT_FALSE(shown(preview.clearNoteButton()));

    // Typing brings them back; notes have no length limit here.
    const QString longNote(40, QLatin1Char('x'));
    // Types one character at a time through the field, as a user would.
    QTest::keyClicks(preview.noteField(), longNote);
    EXPECT_EQ(preview.sampleNote(), longNote);
    EXPECT_TRUE(shown(preview.copyNoteButton()));
}

TEST_F(InteractiveHistoryPreviewTest, HideDimsOnlyTheSampleBar)
{
    QTest::mouseClick(preview.hideButton(), Qt::LeftButton);
    EXPECT_TRUE(preview.pinsHidden());
    EXPECT_EQ(preview.hideButton()->text(), QStringLiteral("Show"));
    EXPECT_EQ(preview.hideButton()->pillStyle().symbol, QStringLiteral("eye.slash"));
    EXPECT_TRUE(preview.sampleBar()->isDimmed());
    // Only the sample bar's opacity target drops; the preview itself stays as it was.
    EXPECT_DOUBLE_EQ(preview.sampleBar()->targetOpacity(), 0.12);

    QTest::mouseClick(preview.hideButton(), Qt::LeftButton);
    EXPECT_FALSE(preview.pinsHidden());
    EXPECT_EQ(preview.hideButton()->text(), QStringLiteral("Hide"));
    EXPECT_EQ(preview.hideButton()->pillStyle().symbol, QStringLiteral("eye"));
    EXPECT_DOUBLE_EQ(preview.sampleBar()->targetOpacity(), 1.0);
}

TEST_F(InteractiveHistoryPreviewTest, StepsAfterThePreviewIsGoneDoNothing)
{
    // Created on the heap so it can be deleted while its copy timers are still pending.
    auto *other = new InteractiveHistoryPreview(clock, pasteboard);
    other->triggerPxCopy();
    delete other;
    clock.advance(2000);
    // After running past the 1200 ms reset, nothing is left scheduled on the clock.
    EXPECT_EQ(clock.pendingCount(), 0);
}
