/*
 * Checks ContinuousShape's paths through point containment and bounds: rounded rectangles fill
 * their rectangle except the corners, and their corners bend sooner than Qt's circular rounding
 * yet cross it on the diagonal. Capsules have round ends, inside strokes stay within the edge, and
 * empty rectangles give empty paths.
 */
#include "theme/ContinuousShape.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ContinuousShape, RoundedRectFillsItsRectangleExceptTheCorners)
{
    struct Case {
        QRectF rect;
        qreal radius;
    };
    // The 60 x 24 case asks for a radius of 40, larger than half of either side, and its bounds
    // must still match the rectangle; the zero radius keeps square corners.
    const Case cases[] = {{{0, 0, 200, 100}, 20},
                          {{10, 5, 34, 34}, 17},
                          {{0, 0, 116, 26}, 13},
                          {{0, 0, 60, 24}, 40},
                          {{3, 4, 50, 30}, 0}};
    for (const Case &c : cases) {
        const QPainterPath path = ContinuousShape::roundedRect(c.rect, c.radius);
        SCOPED_TRACE(c.radius);
        EXPECT_NEAR(path.boundingRect().left(), c.rect.left(), 1e-6);
        EXPECT_NEAR(path.boundingRect().right(), c.rect.right(), 1e-6);
        EXPECT_NEAR(path.boundingRect().top(), c.rect.top(), 1e-6);
        EXPECT_NEAR(path.boundingRect().bottom(), c.rect.bottom(), 1e-6);
        EXPECT_TRUE(path.contains(c.rect.center()));
        // Mid-points of the edges, just inside.
        EXPECT_TRUE(path.contains(QPointF(c.rect.center().x(), c.rect.top() + 0.1)));
        EXPECT_TRUE(path.contains(QPointF(c.rect.left() + 0.1, c.rect.center().y())));
        const bool rounded = c.radius > 0;
        // Half a point in from each corner lies outside any rounding, so it is in the path only
        // when the radius is zero.
        EXPECT_EQ(path.contains(c.rect.topLeft() + QPointF(0.5, 0.5)), !rounded);
        EXPECT_EQ(path.contains(c.rect.bottomRight() - QPointF(0.5, 0.5)), !rounded);
    }
}

TEST(ContinuousShape, CornerEasesOutOfTheEdgeAndMeetsTheCircleAtFortyFiveDegrees)
{
    const qreal radius = 40;
    const QPainterPath smooth = ContinuousShape::roundedRect(QRectF(0, 0, 200, 200), radius);
    QPainterPath circular;
    circular.addRoundedRect(QRectF(0, 0, 200, 200), radius, radius);

    // Along the top edge the smooth corner already bends where the circular one is straight.
    EXPECT_TRUE(circular.contains(QPointF(1.2 * radius, 0.02)));
    // At 1.2 radii along the top edge, the circular corner has already reached the straight edge,
    // which starts one radius in; the smooth corner is still curved below height 0.02 there, and
    // by 1.7 radii it reaches that height.
    EXPECT_FALSE(smooth.contains(QPointF(1.2 * radius, 0.02)));
    EXPECT_TRUE(smooth.contains(QPointF(1.7 * radius, 0.02)));
    // On the diagonal both pass through the same point of the corner circle.
    const qreal diagonal = radius - radius / std::sqrt(2.0);
    for (const QPainterPath *path : {&smooth, static_cast<const QPainterPath *>(&circular)}) {
        EXPECT_TRUE(path->contains(QPointF(diagonal + 0.3, diagonal + 0.3)));
        EXPECT_FALSE(path->contains(QPointF(diagonal - 0.3, diagonal - 0.3)));
    }
}

TEST(ContinuousShape, CapsuleHasRoundEnds)
{
    const QPainterPath capsule = ContinuousShape::capsule(QRectF(0, 0, 92, 24));

    EXPECT_TRUE(capsule.contains(QPointF(12, 12)));
    EXPECT_TRUE(capsule.contains(QPointF(0.5, 12)));
    EXPECT_FALSE(capsule.contains(QPointF(2, 2)));
    EXPECT_FALSE(capsule.contains(QPointF(90, 22)));
}

TEST(ContinuousShape, InsideStrokeStaysWithinTheEdge)
{
    const QRectF rect(0, 0, 100, 50);
    const qreal width = 0.8;
    const QRectF bounds = ContinuousShape::insideStroke(rect, 10, width).boundingRect();

    // The returned path is inset by half the width, 0.4 here, so a stroke of that width centred on
    // it reaches the rectangle's edge and goes no further.
    EXPECT_NEAR(bounds.left(), width / 2, 1e-6);
    EXPECT_NEAR(bounds.top(), width / 2, 1e-6);
    EXPECT_NEAR(bounds.right(), 100 - width / 2, 1e-6);
    EXPECT_NEAR(bounds.bottom(), 50 - width / 2, 1e-6);
}

TEST(ContinuousShape, EmptyRectangleGivesAnEmptyPath)
{
    EXPECT_TRUE(ContinuousShape::roundedRect(QRectF(5, 5, 0, 20), 4).isEmpty());
    EXPECT_TRUE(ContinuousShape::roundedRect(QRectF(), 4).isEmpty());
}
