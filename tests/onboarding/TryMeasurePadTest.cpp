/*
 * Tests the practice measuring pad as a widget driven by a fake desktop, a fake input watch and a
 * manual clock. The pad polls the desktop's modifiers only while it is on screen and only after
 * input arrives, and it keeps polling while the chord is held. Mouse events sent to its stage feed
 * the `TryMeasure` rules, and the instruction text and its colour follow the resulting state.
 * `tick` runs one poll by hand, so tests can flip the chord at exact moments between mouse events.
 */
#include "onboarding/TryMeasurePad.h"
#include "FakeDesktop.h"
#include "FakeInputWatch.h"
#include "ManualClock.h"
#include "onboarding/TryMeasureStage.h"
#include "panels/WrappingText.h"
#include "overlay/PollGate.h"
#include "platform/DesktopWords.h"
#include "platform/ModifierFlags.h"
#include "theme/Theme.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The exact chord for `HoldKey::ControlShift`; one extra modifier means not held.
constexpr quint64 ControlShift = ModifierFlags::Control | ModifierFlags::Shift;

class TryMeasurePadTest : public ::testing::Test {
protected:
    TryMeasurePadTest()
        : pad(HoldKey::ControlShift, desktop, inputWatch, clock)
    {
        pad.resize(444, 220);
        pad.show();
    }

    // Press and release carry the left button, and a move carries no button while reporting the
    // left one as held. Events go straight to the stage with the matching global position.
    void mouse(QEvent::Type type, QPointF at)
    {
        TryMeasureStage *stage = pad.stage();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, stage->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(stage, &event);
    }

    // When `release` is false the drag stays open, so tests can change the chord or check the
    // state mid-drag.
    void drag(QPointF from, QPointF to, bool release = true)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        if (release)
            mouse(QEvent::MouseButtonRelease, to);
    }

    WrappingText *instruction() const { return pad.findChild<WrappingText *>(); }
    // Passes the label through the platform's display words so that expected text matches what the
    // pad shows on this platform.
    QString label(const char *mac) const { return DesktopWords::display(QString::fromUtf8(mac)); }

    FakeDesktop desktop;
    FakeInputWatch inputWatch;
    ManualClock clock;
    TryMeasurePad pad;
};

} // namespace

TEST_F(TryMeasurePadTest, PollsOnlyWhileOnScreen)
{
    EXPECT_TRUE(pad.isPolling());
    pad.hide();
    EXPECT_FALSE(pad.isPolling());
    pad.show();
    EXPECT_TRUE(pad.isPolling());

    // A pad that was never shown does not poll.
    TryMeasurePad hidden(HoldKey::Shift, desktop, inputWatch, clock);
    EXPECT_FALSE(hidden.isPolling());
}

TEST_F(TryMeasurePadTest, SleepsUntilInputAndPollsWhileTheChordIsHeld)
{
    // Counts the pointer queries made while the manual clock advances by `ms`.
    const auto queriesDuring = [this](int ms) {
        const int before = desktop.pointerQueries;
        clock.advance(ms);
        return desktop.pointerQueries - before;
    };
    // With no input and no chord, ten seconds pass without one query.
    EXPECT_EQ(queriesDuring(10'000), 0);

    desktop.setModifiers(ControlShift);
    inputWatch.input();
    // Advancing by zero lets the work that the input scheduled run now.
    clock.advance(0);
    EXPECT_TRUE(pad.state().keysHeld);
    // About one query per poll interval while the chord is held; one fewer is allowed at the edge
    // of the window.
    EXPECT_GE(queriesDuring(5000), 5000 / PollGate::IntervalMs - 1);

    pad.hide();
    EXPECT_EQ(queriesDuring(10'000), 0);
}

TEST_F(TryMeasurePadTest, HoldingTheChordLightsThePadAndChangesTheText)
{
    EXPECT_EQ(
        pad.instructionText(),
        QStringLiteral("TRY IT — hold %1 and drag across the card:").arg(label("Ctrl + Shift")));
    EXPECT_EQ(instruction()->colour(), Theme::secondaryText());

    desktop.setModifiers(ControlShift);
    pad.tick();
    EXPECT_TRUE(pad.state().keysHeld);
    EXPECT_EQ(pad.instructionText(),
              QStringLiteral("Holding %1 — now click and drag across the card!")
                  .arg(label("Ctrl + Shift")));
    EXPECT_EQ(instruction()->colour(), Theme::cyan());

    desktop.setModifiers(0);
    pad.tick();
    EXPECT_FALSE(pad.state().keysHeld);
}

TEST_F(TryMeasurePadTest, ExtraModifierMeansNotHeldAndADragReminds)
{
    // The Command key on top of Control and Shift fails the exact match, so the chord counts as
    // not held.
    desktop.setModifiers(ControlShift | ModifierFlags::Command);
    pad.tick();
    EXPECT_FALSE(pad.state().keysHeld);

    drag({20, 60}, {120, 60}, false);
    EXPECT_TRUE(pad.state().reminder);
    EXPECT_FALSE(pad.state().dragStart);
    EXPECT_EQ(
        pad.instructionText(),
        QStringLiteral("Hold %1 first, then drag inside the box.").arg(label("Ctrl + Shift")));
    EXPECT_EQ(instruction()->colour(), QColor::fromRgbF(1.0f, 0.72f, 0.38f));

    // The chord comes while still dragging: the next tick clears the reminder, and the next move
    // starts the line where the mouse first went down.
    desktop.setModifiers(ControlShift);
    pad.tick();
    EXPECT_FALSE(pad.state().reminder);
    mouse(QEvent::MouseMove, {130, 64});
    EXPECT_EQ(pad.state().dragStart, QPointF(20, 60));
    mouse(QEvent::MouseButtonRelease, {130, 64});
    // 130 - 20 = 110 across against 4 down, so the line measures 110.
    EXPECT_EQ(pad.state().lastMeasured, 110);
}

TEST_F(TryMeasurePadTest, AcceptedDragDrawsAndRecordsTheResult)
{
    desktop.setModifiers(ControlShift);
    pad.tick();
    // The mouse ends 30 points lower, but the line stays on the start's row at y = 60.
    drag({20, 60}, {140.4, 90}, false);
    const auto segment = TryMeasure::activeSegment(pad.state());
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->end, QPointF(140.4, 60));
    EXPECT_EQ(TryMeasureStage::chipRect(*segment).center(), QPointF(80.2, 36));
    EXPECT_EQ(TryMeasureStage::chipText(*segment), QStringLiteral("120pt"));

    // The line is drawn in cyan along the start's row.
    QImage image(pad.stage()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    pad.stage()->render(&image);
    // (110, 60) lies on the horizontal line from x = 20 to 140.4, drawn over a black fill.
    const QColor onLine = image.pixelColor(110, 60);
    EXPECT_GT(onLine.blue(), 200);
    EXPECT_GT(onLine.green(), 180);
    EXPECT_LT(onLine.red(), 140);

    // Releasing the chord mid-drag does not stop the line.
    desktop.setModifiers(0);
    pad.tick();
    mouse(QEvent::MouseButtonRelease, {140.4, 90});
    EXPECT_EQ(pad.state().lastMeasured, 120);
    EXPECT_FALSE(TryMeasure::activeSegment(pad.state()));
    EXPECT_EQ(pad.instructionText(),
              QStringLiteral("Nice! You measured 120pt — try again or click Next."));
    EXPECT_EQ(instruction()->colour(), Theme::cyan());

    // The result stays while the chord is held, until the next accepted drag begins.
    desktop.setModifiers(ControlShift);
    pad.tick();
    EXPECT_EQ(pad.instructionText(),
              QStringLiteral("Nice! You measured 120pt — try again or click Next."));
}

TEST_F(TryMeasurePadTest, ShortDragsAreIgnoredOrKeepThePreviousResult)
{
    // Under 2 points the drag is not recognised at all: not even a reminder.
    drag({50, 50}, {51.5, 50});
    EXPECT_FALSE(pad.state().reminder);

    desktop.setModifiers(ControlShift);
    pad.tick();
    drag({50, 50}, {100, 50});
    // 100 - 50 = 50. After that, 9.4 rounds to 9 and keeps the 50, while 9.5 rounds to 10 and
    // replaces it.
    EXPECT_EQ(pad.state().lastMeasured, 50);
    drag({50, 50}, {59.4, 50});
    EXPECT_EQ(pad.state().lastMeasured, 50);
    drag({50, 50}, {59.5, 50});
    EXPECT_EQ(pad.state().lastMeasured, 10);
}

TEST_F(TryMeasurePadTest, FollowsAnotherHoldKey)
{
    // Changing the hold key changes both the label in the text and which modifiers count as held.
    pad.setHoldKey(HoldKey::OptionShift);
    EXPECT_EQ(
        pad.instructionText(),
        QStringLiteral("TRY IT — hold %1 and drag across the card:").arg(label("Option + Shift")));
    desktop.setModifiers(ControlShift);
    pad.tick();
    EXPECT_FALSE(pad.state().keysHeld);
    desktop.setModifiers(ModifierFlags::Option | ModifierFlags::Shift);
    pad.tick();
    EXPECT_TRUE(pad.state().keysHeld);
}

TEST_F(TryMeasurePadTest, CardIsCentredAndExactlySized)
{
    const QRectF card = pad.stage()->cardRect();
    // The card is exactly 240 by 48 and centred in the stage, which is 152 high.
    EXPECT_EQ(card.size(), QSizeF(240, 48));
    EXPECT_EQ(card.center(), QRectF(pad.stage()->rect()).center());
    EXPECT_EQ(pad.stage()->height(), 152);
}
