/*
 * Drives pins through the scene built by OverlayViewFixture. Each test makes a mouse measurement,
 * which leaves a pin whose chip has copy and close buttons. It then clicks or hovers at points
 * taken from the chip's layout and checks the pasteboard, the model's pins, the per-pin button
 * state and rendered pixels. The manual clock drives timed states such as the copied check and the
 * fade timer. finishAnimations ends fades so that rendered alpha can be compared.
 */
#include "OverlayViewFixture.h"
#include "overlay/PinsLayer.h"

class PinsViewTest : public OverlayViewFixture {
protected:
    void SetUp() override { makeScene(); }

    // Layout of the chip for the pin at index, in the model's pin order, read from the pins layer.
    const MeasureChip::Layout &chip(int index = 0) const
    {
        return scene->pinsLayer().chipLayout(index);
    }
};

TEST_F(PinsViewTest, CopyButtonPutsValueAndUnitOnThePasteboardAndShowsTheCheckFor1200ms)
{
    // A 240-point horizontal drag on a 1x scene, so the copied text is the count with pt.
    measure({100, 300}, {340, 300});
    ASSERT_EQ(model->pins().size(), 1);
    const QUuid id = model->pins().first().id;
    click(chip().copyButton.center());
    EXPECT_EQ(pasteboard.contents, QStringLiteral("240pt"));
    EXPECT_TRUE(scene->pinsLayer().buttonState(id).copied);
    // At 1199 ms the check still shows; the next millisecond reaches 1200 and clears it.
    stores.clock.advance(1199);
    EXPECT_TRUE(scene->pinsLayer().buttonState(id).copied);
    stores.clock.advance(1);
    EXPECT_FALSE(scene->pinsLayer().buttonState(id).copied);
    // The pin stays, and a click on the chip's body does nothing.
    click(chip().frame.topLeft() + QPointF(40, 17));
    EXPECT_EQ(model->pins().size(), 1);
    EXPECT_EQ(pasteboard.writes, 1);
}

TEST_F(PinsViewTest, CopiedPixelsCarryTheirUnit)
{
    stores.settings.setPhysicalPixels(true);
    // Rebuilt at scale 2 with pixels counted: the 60-point drag is 120 device pixels, copied with
    // px.
    makeScene({1440, 900}, 2);
    measure({10, 100}, {70, 100});
    click(chip().copyButton.center());
    EXPECT_EQ(pasteboard.contents, QStringLiteral("120px"));
}

TEST_F(PinsViewTest, CloseButtonRemovesThePinWithAShortFadeAndKeepsTheHistory)
{
    measure({100, 300}, {400, 300});
    measure({100, 500}, {250, 500});
    const QList<Pin> before = model->pins();
    const QPointF close = chip(0).closeButton.center();
    // The middle of the first pin's line from 100 to 400, sampled to follow its fade.
    const QPointF lineMiddle(250, 300);
    click(close);
    ASSERT_EQ(model->pins().size(), 1);
    EXPECT_EQ(model->pins().first(), before[1]);
    EXPECT_EQ(stores.history.items().size(), 2);

    // Its line and chip fade out together, then nothing is left there.
    EXPECT_EQ(scene->fadingPinCount(), 1);
    // Just after the close, the fading line is still mostly opaque there.
    EXPECT_GT(pixel(render(), lineMiddle).alphaF(), 0.5);
    scene->finishAnimations();
    EXPECT_EQ(scene->fadingPinCount(), 0);
    EXPECT_LT(pixel(render(), lineMiddle).alphaF(), 0.05);
}

TEST_F(PinsViewTest, ButtonsActOnlyWhenPressAndReleaseFallOnThem)
{
    measure({100, 300}, {400, 300});
    // Press lands on close and release on copy, so neither button acts.
    press(chip().closeButton.center());
    release(chip().copyButton.center());
    EXPECT_EQ(model->pins().size(), 1);
    EXPECT_EQ(pasteboard.writes, 0);
}

TEST_F(PinsViewTest, PressOnAChipWhileMeasuringStartsNoDrag)
{
    measure({100, 300}, {400, 300});
    model->setMeasuring(true);
    press(chip().frame.center());
    EXPECT_FALSE(model->drag());
    release(chip().frame.center());
    EXPECT_EQ(model->pins().size(), 1);
}

TEST_F(PinsViewTest, TheLaterOfTwoOverlappingChipsIsOnTop)
{
    measure({100, 300}, {400, 300});
    // Drawn 10 points right and 2 points down, the second chip overlaps the first.
    measure({110, 302}, {410, 302});
    ASSERT_EQ(model->pins().size(), 2);
    const QRectF overlap = chip(0).frame.intersected(chip(1).frame);
    ASSERT_FALSE(overlap.isEmpty());
    // The shared area hits index 1, the later pin; closing it leaves the pin that starts at (100,
    // 300).
    EXPECT_EQ(scene->pinsLayer().hit(overlap.center()).index, 1);
    click(chip(1).closeButton.center());
    ASSERT_EQ(model->pins().size(), 1);
    EXPECT_EQ(model->pins().first().start, QPointF(100, 300));
}

TEST_F(PinsViewTest, HiddenPinsAreNotDrawnAndTakeNoClicks)
{
    measure({100, 300}, {400, 300});
    // The copy button's centre is taken while the pins show, so the later click lands where the
    // button was.
    const QPointF copy = chip().copyButton.center();
    stores.settings.setPinsHidden(true);
    scene->finishAnimations();
    EXPECT_LT(pixel(render(), {250, 300}).alphaF(), 0.05);
    click(copy);
    EXPECT_EQ(pasteboard.writes, 0);

    stores.settings.setPinsHidden(false);
    EXPECT_LT(scene->pinsOpacity(), 1); // fades back in
    scene->finishAnimations();
    EXPECT_GT(pixel(render(), {250, 300}).alphaF(), 0.5);
}

TEST_F(PinsViewTest, HoveringAButtonBrightensItAndRepaintsOnlyThatChip)
{
    measure({100, 300}, {400, 300});
    const QRectF copy = chip().copyButton;
    const QColor idle = pixel(render(), copy.topLeft() + QPointF(12, 3));
    // Shown and given a turn of the event loop so that paint events run and lastPaintedRegion
    // records what was repainted.
    scene->show();
    QApplication::processEvents();
    move(copy.center());
    const QUuid id = model->pins().first().id;
    EXPECT_TRUE(scene->pinsLayer().buttonState(id).copyHovered);
    QApplication::processEvents();
    const QRect painted = scene->lastPaintedRegion().boundingRect();
    EXPECT_TRUE(painted.contains(chip().frame.toAlignedRect()));
    // The repainted box covers the chip but stays under 300 × 150 points, so hovering did not
    // repaint the whole scene.
    EXPECT_LT(painted.width() * painted.height(), 300 * 150);
    const QColor hovered = pixel(render(), copy.topLeft() + QPointF(12, 3));
    EXPECT_GT(hovered.lightness(), idle.lightness());

    move({700, 700});
    EXPECT_FALSE(scene->pinsLayer().buttonState(id).copyHovered);
}

TEST_F(PinsViewTest, PinsRemovedByTheFadeTimerFadeOut)
{
    stores.settings.setPinBehavior(PinBehavior::Fade);
    measure({100, 300}, {400, 300});
    // After the fade delay the model has dropped the pin, but the scene still draws it as fading
    // until its animation ends.
    stores.clock.advance(PinFadeDelayMs);
    EXPECT_TRUE(model->pins().isEmpty());
    EXPECT_EQ(scene->fadingPinCount(), 1);
    EXPECT_GT(pixel(render(), {250, 300}).alphaF(), 0.5);
    scene->finishAnimations();
    EXPECT_LT(pixel(render(), {250, 300}).alphaF(), 0.05);
}
