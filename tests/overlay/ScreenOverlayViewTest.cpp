/*
 * Tests the hint chip's content and the overlay scene's behaviour. Covered are the hint text per
 * capture mode and shortcut, and its timed fade on the stores' clock. Also checked are its return
 * when an edge tool lacks a picture, and mouse input reaching the model. The rest covers partial
 * repaints matching full ones, the edge glow and the catch layer. ScreenOverlayViewTest builds its
 * scene in SetUp. It uses OverlayViewFixture's scene, model, stores and input and render helpers.
 */
#include "OverlayViewFixture.h"
#include "overlay/EdgeGlow.h"
#include "overlay/HintContent.h"
#include "platform/DesktopWords.h"

using Kind = HintItem::Kind;

TEST(HintContent, EachCaptureModeSaysHowToMeasureAndHowToLeave)
{
    const ToggleShortcut shortcut = ToggleShortcut::defaultShortcut();
    // In HoldShift mode the hint names the held keys and then the toggle shortcut that exits. Once
    // and Always name esc instead, with a cancel or exit phrase.
    EXPECT_EQ(hintItems(CaptureMode::HoldShift, HoldKey::ControlShift, shortcut),
              (QList<HintItem>{{Kind::Text, "Hold"},
                               {Kind::KeyCap, "⌃⇧"},
                               {Kind::Text, "and drag to measure"},
                               {Kind::SecondaryText, "·"},
                               {Kind::KeyCap, "⌃⌥M"},
                               {Kind::SecondaryText, "to exit"}}));
    EXPECT_EQ(hintItems(CaptureMode::Once, HoldKey::ControlShift, shortcut),
              (QList<HintItem>{{Kind::Text, "Drag across or down to measure once"},
                               {Kind::KeyCap, "esc"},
                               {Kind::SecondaryText, "to cancel"}}));
    EXPECT_EQ(hintItems(CaptureMode::Always, HoldKey::ControlShift, shortcut),
              (QList<HintItem>{{Kind::Text, "Click and drag across or down to measure"},
                               {Kind::KeyCap, "esc"},
                               {Kind::SecondaryText, "to exit"}}));
    // A custom shortcut and hold key change only the two key caps, which sit at indices 1 and 4 in
    // the HoldShift layout.
    const ToggleShortcut other{15, ToggleShortcut::OptionMask | ToggleShortcut::CommandMask, "R"};
    const QList<HintItem> items = hintItems(CaptureMode::HoldShift, HoldKey::Option, other);
    EXPECT_EQ(items[1].text, QStringLiteral("⌥"));
    EXPECT_EQ(items[4].text, QStringLiteral("⌥⌘R"));
}

class ScreenOverlayViewTest : public OverlayViewFixture {
protected:
    void SetUp() override { makeScene(); }

    // The chip's frame depends on the scene width it is laid out in.
    QRectF hintFrame() const { return scene->hintChip().frame(scene->width()); }
};

TEST_F(ScreenOverlayViewTest, HintShowsTheDesktopsWordsAndFollowsTheSettings)
{
    const QList<HintItem> shown = scene->hintChip().displayedItems();
    ASSERT_EQ(shown.size(), 6);
    // Key caps pass through DesktopWords::display, so the expectation uses the same conversion
    // rather than fixed symbols.
    EXPECT_EQ(shown[1].text, DesktopWords::display(QStringLiteral("⌃⇧")));
    EXPECT_EQ(shown[4].text, DesktopWords::display(QStringLiteral("⌃⌥M")));
    // 720 is the horizontal middle of the 1440-point-wide scene.
    EXPECT_EQ(hintFrame().center(), QPointF(720, 72));
    EXPECT_GT(pixel(render(), hintFrame().topLeft() + QPointF(40, 4)).alphaF(), 0.6);

    // A settings change updates the shown items with no new scene.
    stores.settings.setCaptureMode(CaptureMode::Always);
    EXPECT_EQ(scene->hintChip().displayedItems().first().text,
              QStringLiteral("Click and drag across or down to measure"));
}

TEST_F(ScreenOverlayViewTest, HintHidesSixSecondsAfterTheFirstShowWithAFade)
{
    // The six-second timer starts only at the first show().
    stores.clock.advance(10000); // not shown yet: the clock has not started
    EXPECT_TRUE(scene->isHintVisible());
    scene->show();
    stores.clock.advance(5999);
    EXPECT_TRUE(scene->isHintVisible());
    // At exactly 6000 ms the hint counts as hidden while its opacity is still fading.
    stores.clock.advance(1);
    EXPECT_FALSE(scene->isHintVisible());
    EXPECT_GT(scene->hintOpacity(), 0); // fading
    scene->finishAnimations();
    EXPECT_EQ(scene->hintOpacity(), 0);
    EXPECT_LT(pixel(render(), hintFrame().topLeft() + QPointF(40, 4)).alphaF(), 0.1);
    // Showing again does not bring it back.
    scene->hide();
    scene->show();
    stores.clock.advance(6000);
    EXPECT_FALSE(scene->isHintVisible());
}

// Without a picture, a tool that reads the screen chosen after the hint went brings the hint back
// with the reason, once; the Line tool without edge snapping has nothing to say.
TEST_F(ScreenOverlayViewTest, AnEdgeToolWithoutAPictureShowsTheHintAgainWithTheReason)
{
    ScreenPicture none;
    none.problem = QStringLiteral("Edge tools are off: no picture of the screen");
    model->setPicture(none);
    scene->show();
    // One HideAfterMs after showing, the hint is gone before any tool change.
    stores.clock.advance(HintChip::HideAfterMs);
    ASSERT_FALSE(scene->isHintVisible());

    stores.settings.setMeasureTool(MeasureTool::Box);
    EXPECT_FALSE(scene->isHintVisible()) << "Box without edge snapping reads no pixels";
    // Spacing reads pixels, so the hint returns at full opacity with the problem as its last item.
    stores.settings.setMeasureTool(MeasureTool::Spacing);
    EXPECT_TRUE(scene->isHintVisible());
    EXPECT_EQ(scene->hintChip().displayedItems().constLast().text, none.problem);
    EXPECT_EQ(scene->hintOpacity(), 1);
    // The returned hint times out again after another HideAfterMs.
    stores.clock.advance(HintChip::HideAfterMs);
    EXPECT_FALSE(scene->isHintVisible());

    stores.settings.setSnapToEdges(true); // the reason already applied: not again
    EXPECT_FALSE(scene->isHintVisible());
}

TEST_F(ScreenOverlayViewTest, FirstDragHidesTheHintAtOnce)
{
    model->setMeasuring(true);
    // A press while measuring drops the hint at once, with opacity already 0 and no fade.
    press({300, 300});
    EXPECT_FALSE(scene->isHintVisible());
    EXPECT_EQ(scene->hintOpacity(), 0);
}

TEST_F(ScreenOverlayViewTest, MouseDragFeedsTheModelAndLeavesAPin)
{
    model->setMeasuring(true);
    press({100, 100});
    move({200, 104});
    ASSERT_TRUE(model->drag());
    EXPECT_EQ(model->drag()->origin, QPointF(100, 100));
    EXPECT_EQ(model->drag()->current, QPointF(200, 104));
    // The 100-point horizontal move outweighs the 4-point vertical one, so the axis is horizontal
    // and the pin's value is 100.
    EXPECT_EQ(model->drag()->axis, Axis::Horizontal);
    release({200, 104});
    EXPECT_FALSE(model->drag());
    ASSERT_EQ(model->pins().size(), 1);
    EXPECT_EQ(model->pins().first().value, 100);
    EXPECT_EQ(stores.history.items().size(), 1);
}

TEST_F(ScreenOverlayViewTest, IdleOverlayStartsNoMeasurement)
{
    // A press that reaches an idle window (beside a pin chip) is not the start of a drag.
    press({100, 100});
    move({200, 100});
    release({200, 100});
    EXPECT_FALSE(model->drag());
    EXPECT_TRUE(model->pins().isEmpty());
    // No drag started, so nothing hid the hint.
    EXPECT_TRUE(scene->isHintVisible());
}

TEST_F(ScreenOverlayViewTest, ADragStepRepaintsOnlyTheMovingPieces)
{
    scene->show();
    model->setMeasuring(true);
    // Pending paints are flushed so the last painted region reflects only the second move.
    QApplication::processEvents();
    scene->finishAnimations();
    press({400, 400});
    move({600, 402});
    QApplication::processEvents();
    move({610, 402});
    QApplication::processEvents();
    const QRegion painted = scene->lastPaintedRegion();
    EXPECT_TRUE(painted.contains(scene->liveMeasure()->chipLayout().frame.toAlignedRect()));
    // This 14 × 20 box spans x 598 to 612, covering both the old end at 600 and the new one at
    // 610.
    EXPECT_TRUE(painted.contains(QRect(598, 390, 14, 20))); // the moving end
    qint64 area = 0;
    for (const QRect &r : painted)
        area += qint64(r.width()) * r.height();
    // The summed area must stay under 1/50 of the 1440 × 900 screen, 25920 pixels.
    EXPECT_LT(area, 1440 * 900 / 50);
}

// Repaints only what a change asks for, over a picture of the whole scene, as a backing store
// does; every step must leave exactly the picture a full repaint gives.
TEST_F(ScreenOverlayViewTest, RepaintingOnlyTheChangedRegionsLeavesNoTraces)
{
    measure({100, 200}, {500, 200});
    measure({700, 100}, {700, 500});
    model->setMeasuring(true);
    scene->finishAnimations();
    // `screen` acts as the backing store, starting from one full render.
    QImage screen = render();
    auto step = [&](auto change) {
        change();
        scene->finishAnimations();
        const QRegion dirty = scene->requestedRepaint();
        QImage part(screen.size(), screen.format());
        part.fill(Qt::transparent);
        // Rendering the dirty region at its own top-left puts each pixel back at its screen
        // position. Source composition under the clip then replaces alpha as well as colour inside
        // that region only.
        scene->render(&part, dirty.boundingRect().topLeft(), dirty, QWidget::DrawChildren);
        QPainter painter(&screen);
        painter.setClipRegion(dirty);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, part);
    };
    // Only alpha and blue are compared, each with a tolerance of 8, and the count of differing
    // pixels is returned.
    auto same = [](const QImage &a, const QImage &b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (qAbs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 8 ||
                    qAbs(qBlue(a.pixel(x, y)) - qBlue(b.pixel(x, y))) > 8)
                    ++differing;
        return differing;
    };
    // Along the glowing edge too, where pieces of the glow are repainted.
    for (const QPointF at : {QPointF(1430, 450), QPointF(1437, 452), QPointF(4, 880)}) {
        step([&] { model->setHover(at); });
        EXPECT_EQ(same(screen, render()), 0) << at.x() << "," << at.y();
    }
    step([&] { model->setHover(QPointF(300, 300)); });
    step([&] { model->setHover(QPointF(330, 320)); });
    // The press at the last hover point starts a drag. The moves grow it, turn it vertical and
    // then carry it back past its origin.
    step([&] { press({300, 300}); });
    for (const QPointF to : {QPointF(400, 303), QPointF(420, 303), QPointF(640, 306),
                             QPointF(640, 450), QPointF(200, 300), QPointF(190, 300)}) {
        step([&] { move(to); });
        EXPECT_EQ(same(screen, render()), 0) << to.x() << "," << to.y();
    }
    step([&] { release({190, 300}); });
    EXPECT_EQ(same(screen, render()), 0);
    // Closing the first pin by its close button must also repaint cleanly.
    step([&] { click(scene->pinsLayer().chipLayout(0).closeButton.center()); });
    EXPECT_EQ(same(screen, render()), 0);
}

TEST_F(ScreenOverlayViewTest, EdgeGlowIsStrongWhileMeasuringAndFaintOtherwise)
{
    auto edge = [this](QPointF at) { return pixel(render(QRect(0, 0, 1440, 900)), at); };
    const QColor faint = edge({1439, 450});
    model->setMeasuring(true);
    scene->finishAnimations();
    const QColor strong = edge({1439, 450});
    // Measuring must raise the edge's alpha by roughly 0.55/0.14, about 3.9 times, within 0.8.
    EXPECT_NEAR(strong.alphaF() / faint.alphaF(), 0.55 / 0.14, 0.8);
    EXPECT_GT(strong.blue(), strong.red() + 60); // cyan at the right edge
    const QColor left = edge({0, 450});
    EXPECT_GT(left.red(), strong.red() + 40); // violet at the left edge
    EXPECT_EQ(scene->edgeGlowStrength(), 1);
}

TEST_F(ScreenOverlayViewTest, CatchLayerIsAFaintVeilOrNothingWithoutACompositor)
{
    // By default the catch layer leaves a faint alpha of about 0.035 in the middle of the screen;
    // turning it off leaves none.
    EXPECT_NEAR(pixel(render(), {720, 450}).alphaF(), 0.035, 0.005);
    scene->setCatchLayerShown(false);
    EXPECT_EQ(pixel(render(), {720, 450}).alpha(), 0);
}

TEST_F(ScreenOverlayViewTest, HintOfAnOverlayOffScreenGoesWithoutAnimating)
{
    scene->show();
    // Hiding the scene right after showing does not stop the timer.
    scene->hide(); // hold mode: shown at start, then out of the way until the chord
    stores.clock.advance(6000);
    EXPECT_FALSE(scene->isHintVisible());
    // A hint that times out while hidden drops straight to opacity 0.
    EXPECT_EQ(scene->hintOpacity(), 0); // no frames spent on a fade nobody sees
}
