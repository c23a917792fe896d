#include "OverlayViewFixture.h"
#include "overlay/CursorGeometry.h"

using namespace CursorGeometry;

TEST(CursorGeometry, ChipShowsTheHoverPointInCountedUnits)
{
    struct Case {
        const char *name;
        QPointF point;
        qreal factor;
        Coordinates shown;
    } cases[] = {
        {"pixels on a 2x screen", {100.5, 20}, 2, {201, 40}},
        {"points: half away from zero", {100.5, 20}, 1, {101, 20}},
        {"1.25x screen", {10, 3}, 1.25, {13, 4}},
        {"origin", {0, 0}, 2, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coordinates(c.point, c.factor), c.shown);
    }
}

TEST(CursorGeometry, ChipSitsBelowRightOfThePointerAndSlidesAlongTheEdges)
{
    const QSizeF screen(1440, 900);
    EXPECT_EQ(coordChipCenter({400, 300}, screen), QPointF(478, 330));
    // Within 146 points of the right edge the centre holds at width - 68.
    EXPECT_EQ(coordChipCenter({1300, 300}, screen), QPointF(1372, 330));
    EXPECT_EQ(coordChipCenter({1440, 300}, screen), QPointF(1372, 330));
    EXPECT_EQ(coordChipCenter({400, 890}, screen), QPointF(478, 877));
    EXPECT_EQ(coordChipCenter({-50, -40}, screen), QPointF(68, 23));
    EXPECT_EQ(coordChipFrame({400, 300}, screen), QRectF(420, 317, 116, 26));
}

TEST(CursorGeometry, ReticleIsACrossWithAnOpenCentre)
{
    const QList<QLineF> arms = reticleArms({50, 50});
    ASSERT_EQ(arms.size(), 4);
    for (const QLineF &arm : arms) {
        EXPECT_DOUBLE_EQ(arm.length(), 8);
        EXPECT_DOUBLE_EQ(QLineF(QPointF(50, 50), arm.p1()).length(), 7);
        EXPECT_DOUBLE_EQ(QLineF(QPointF(50, 50), arm.p2()).length(), 15);
    }
}

class CursorMarksViewTest : public OverlayViewFixture {
protected:
    void SetUp() override
    {
        makeScene();
        model->setMeasuring(true);
    }
};

TEST_F(CursorMarksViewTest, ReticleAndCoordinateChipFollowTheHoverPoint)
{
    model->setHover(QPointF(400, 300));
    QImage image = render();
    EXPECT_LT(pixel(image, {400, 300}).alphaF(), 0.3); // the open centre
    const QColor arm = pixel(image, {411, 300});
    EXPECT_GT(arm.alphaF(), 0.7);
    EXPECT_GT(arm.blue(), arm.red() + 60);
    // The chip's glass lies below and to the right.
    EXPECT_GT(pixel(image, {425, 330}).alphaF(), 0.6);

    // Without a snap the reticle jumps: nothing is left at the old place.
    model->setHover(QPointF(700, 600));
    image = render();
    EXPECT_LT(pixel(image, {411, 300}).alphaF(), 0.1);
    EXPECT_GT(pixel(image, {711, 600}).alphaF(), 0.7);
}

TEST_F(CursorMarksViewTest, SnappingSpringsTheReticleAndPopsTheRing)
{
    model->setHover(QPointF(400, 300));
    model->setSnapped(true);
    model->setHover(QPointF(420, 300));
    // The ring starts large and faint; the reticle has not arrived yet.
    EXPECT_LT(pixel(render(), {435, 300}).alphaF(), 0.5);
    scene->finishAnimations();
    const QImage image = render();
    // On the ring, off the reticle's arms: 14 points from the centre along the diagonal.
    const QColor ring = pixel(image, {420 + 9.9, 300 + 9.9});
    EXPECT_GT(ring.alphaF(), 0.7);
    EXPECT_GT(ring.blue(), ring.red() + 60);
    EXPECT_GT(pixel(image, {431, 300}).alphaF(), 0.7); // reticle arm at its new place

    model->setSnapped(false);
    model->setHover(QPointF(600, 300));
    EXPECT_LT(pixel(render(), {600 + 9.9, 300 + 9.9}).alphaF(), 0.3);
}

TEST_F(CursorMarksViewTest, DragTakesThePlaceOfThePointerMarks)
{
    model->setHover(QPointF(400, 300));
    press({400, 300});
    move({500, 300});
    EXPECT_FALSE(model->hover());
    const QImage image = render();
    // No coordinate chip below-right of the press; the live chip is above the line instead.
    EXPECT_LT(pixel(image, {425, 330}).alphaF(), 0.1);
}
