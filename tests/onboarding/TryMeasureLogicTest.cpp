/*
 * Tests the widget-free rules of the practice measuring pad in `TryMeasure`, on plain `State`
 * values. `activeSegment` turns the two drag points into a line along the dominant axis, with a
 * length rounded half away from zero. `chipCentre` places the label above that line, and
 * `isRecognisedDrag` decides when movement counts as a drag. `instruction` chooses the message by
 * priority, and `tick`, `dragChanged` and `dragEnded` are the only writers of the state, each
 * reporting whether anything changed.
 */
#include "onboarding/TryMeasureLogic.h"

#include <gtest/gtest.h>

using namespace TryMeasure;

namespace {

// Builds a state with both drag points set and every other field at its default.
State dragging(QPointF start, QPointF current)
{
    State state;
    state.dragStart = start;
    state.dragCurrent = current;
    return state;
}

} // namespace

TEST(TryMeasureLogic, SegmentFollowsTheDominantAxis)
{
    struct Case {
        QPointF start, current;
        Segment expected;
    };
    const Case cases[] = {
        // Horizontal: the line stays on the start's row.
        {{20, 60}, {140.4, 90}, {{20, 60}, {140.4, 60}, 120}},
        // A tie counts as horizontal.
        {{10, 10}, {40, 40}, {{10, 10}, {40, 10}, 30}},
        // Vertical, dragging upward.
        {{50, 100}, {45, 20}, {{50, 100}, {50, 20}, 80}},
        // Halves round away from zero.
        {{0, 0}, {9.5, 0}, {{0, 0}, {9.5, 0}, 10}},
        {{100, 0}, {90.5, 0}, {{100, 0}, {90.5, 0}, 10}},
        {{0, 0}, {9.4, 0}, {{0, 0}, {9.4, 0}, 9}},
    };
    for (const Case &c : cases) {
        const auto segment = activeSegment(dragging(c.start, c.current));
        ASSERT_TRUE(segment.has_value());
        EXPECT_EQ(*segment, c.expected) << c.current.x() << "," << c.current.y();
    }
}

TEST(TryMeasureLogic, NoSegmentWithoutBothDragPoints)
{
    State state;
    EXPECT_FALSE(activeSegment(state));
    state.dragStart = QPointF(1, 1);
    EXPECT_FALSE(activeSegment(state));
}

TEST(TryMeasureLogic, ChipSitsAboveTheLineButNotAboveTheStageTop)
{
    // x is the segment's midpoint, (20 + 140.4) / 2 = 80.2, and y is 24 above the line, 60 - 24 =
    // 36. In the second case 10 - 24 = -14, which is raised to the floor of 20. In the vertical
    // case the higher end is y = 70, and 70 - 24 = 46.
    EXPECT_EQ(chipCentre({{20, 60}, {140.4, 60}, 120}), QPointF(80.2, 36));
    // A drag beginning 10 points below the top keeps the chip at y = 20.
    EXPECT_EQ(chipCentre({{30, 10}, {130, 10}, 100}), QPointF(80, 20));
    // Vertical: the higher end counts.
    EXPECT_EQ(chipCentre({{50, 120}, {50, 70}, 50}), QPointF(50, 46));
}

TEST(TryMeasureLogic, DragIsRecognisedFromTwoPoints)
{
    // The threshold matches a straight-line distance of 2: (1.2, 1.2) is about 1.70 and rejected,
    // while (1.5, 1.5) is about 2.12 and accepted.
    EXPECT_FALSE(isRecognisedDrag({0, 0}, {1.9, 0}));
    EXPECT_FALSE(isRecognisedDrag({0, 0}, {1.2, 1.2}));
    EXPECT_TRUE(isRecognisedDrag({0, 0}, {2, 0}));
    EXPECT_TRUE(isRecognisedDrag({0, 0}, {1.5, 1.5}));
}

TEST(TryMeasureLogic, InstructionPicksTheFirstCaseThatApplies)
{
    struct Case {
        State state;
        Instruction expected;
        QString text;
    };
    State idle;
    State held;
    held.keysHeld = true;
    State reminded;
    reminded.reminder = true;
    State heldAndReminded = held;
    heldAndReminded.reminder = true;
    State measured;
    measured.lastMeasured = 120;
    State measuredWhileHeld = measured;
    measuredWhileHeld.keysHeld = true;
    State measuringAgain = dragging({0, 0}, {30, 0});
    measuringAgain.lastMeasured = 120;
    measuringAgain.keysHeld = true;

    // Holding the chord beats a reminder, and a measured result beats holding until a new drag has
    // started.
    const Case cases[] = {
        {idle, Instruction::Default, "TRY IT — hold Ctrl + Shift and drag across the card:"},
        {held, Instruction::Holding, "Holding Ctrl + Shift — now click and drag across the card!"},
        {reminded, Instruction::Reminder, "Hold Ctrl + Shift first, then drag inside the box."},
        {heldAndReminded, Instruction::Holding,
         "Holding Ctrl + Shift — now click and drag across the card!"},
        {measured, Instruction::Result, "Nice! You measured 120pt — try again or click Next."},
        // The result stays while the chord is held, until the next accepted drag begins.
        {measuredWhileHeld, Instruction::Result,
         "Nice! You measured 120pt — try again or click Next."},
        {measuringAgain, Instruction::Holding,
         "Holding Ctrl + Shift — now click and drag across the card!"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(instruction(c.state), c.expected);
        // The chord's label is an argument, so the same rules give text for any hold key.
        EXPECT_EQ(instructionText(c.state, QStringLiteral("Ctrl + Shift")), c.text);
    }
}

TEST(TryMeasureLogic, TickWritesOnlyWhenTheHeldStateFlipsOrAReminderClears)
{
    State state;
    // `tick` returns true only when it changed the state: the first false is a no-op, and a
    // repeated true is too.
    EXPECT_FALSE(tick(state, false));
    EXPECT_TRUE(tick(state, true));
    EXPECT_TRUE(state.keysHeld);
    EXPECT_FALSE(tick(state, true));
    EXPECT_TRUE(tick(state, false));
    EXPECT_FALSE(state.keysHeld);

    // A reminder survives a tick without the chord and is cleared only by a tick that finds it
    // held.
    state.reminder = true;
    EXPECT_FALSE(tick(state, false));
    EXPECT_TRUE(state.reminder);
    EXPECT_TRUE(tick(state, true));
    EXPECT_FALSE(state.reminder);
}

TEST(TryMeasureLogic, DragWithoutTheChordOnlyReminds)
{
    State state;
    // Without the chord a drag sets only the reminder; repeating it returns false because nothing
    // more changes.
    EXPECT_TRUE(dragChanged(state, {20, 60}, {30, 60}, false));
    EXPECT_TRUE(state.reminder);
    EXPECT_FALSE(state.dragStart);
    EXPECT_FALSE(dragChanged(state, {20, 60}, {40, 60}, false));

    // The chord comes while still dragging: the next tick clears the reminder and the next move
    // starts the line where the mouse first went down.
    EXPECT_TRUE(tick(state, true));
    EXPECT_FALSE(state.reminder);
    dragChanged(state, {20, 60}, {50, 62}, true);
    EXPECT_EQ(state.dragStart, QPointF(20, 60));
    // 50 - 20 = 30, measured horizontally because the move is 30 across and 2 down.
    EXPECT_EQ(activeSegment(state)->px, 30);
}

TEST(TryMeasureLogic, AcceptedDragIgnoresTheChordAndRecordsOnRelease)
{
    State state;
    state.keysHeld = true;
    dragChanged(state, {20, 60}, {60, 60}, true);
    // The chord is released mid-drag: the line goes on.
    tick(state, false);
    dragChanged(state, {20, 60}, {140.4, 90}, false);
    // The chord was released mid-drag, yet the drag started with it, so the segment still follows
    // the mouse: 120.4 rounds to 120.
    EXPECT_EQ(activeSegment(state), (Segment{{20, 60}, {140.4, 60}, 120}));
    dragEnded(state);
    EXPECT_EQ(state.lastMeasured, 120);
    EXPECT_FALSE(state.dragStart);
    EXPECT_FALSE(state.dragCurrent);
    EXPECT_FALSE(activeSegment(state));
}

TEST(TryMeasureLogic, ShortDragsKeepThePreviousResult)
{
    struct Case {
        qreal length;
        qint64 expected;
    };
    // 9.4 rounds to 9 and 3 stays 3; both keep the earlier 120, so results below 10 are not
    // recorded. 9.5 and 10 both give 10.
    const Case cases[] = {{9.4, 120}, {9.5, 10}, {10, 10}, {3, 120}};
    for (const Case &c : cases) {
        State state;
        state.lastMeasured = 120;
        dragChanged(state, {0, 0}, {c.length, 0}, true);
        dragEnded(state);
        EXPECT_EQ(state.lastMeasured, c.expected) << c.length;
    }
}

TEST(TryMeasureLogic, ReleaseOfARejectedDragRecordsNothing)
{
    State state;
    // The drag began without the chord, so releasing it leaves no result and keeps the reminder.
    dragChanged(state, {0, 0}, {200, 0}, false);
    dragEnded(state);
    EXPECT_FALSE(state.lastMeasured);
    EXPECT_TRUE(state.reminder);
}
