/*
 * Checks where SpacingChipLayout::place puts the horizontal and vertical spacing chips around the
 * pointer. placeAt first builds the coordinate chip frame from CursorGeometry. It then asks the
 * layout for the two chip centres and turns each centre into a frame of MeasureChip::Height and
 * the given width, with a square reticle centred on the pointer. expectApart requires both chips
 * to lie on the screen and to touch neither each other, the coordinate chip nor the reticle. The
 * tests cover hand-picked edges and corners, a grid over three screen sizes, and the resting
 * placement in open space.
 */
#include "overlay/SpacingChipLayout.h"

#include "overlay/CursorGeometry.h"
#include "overlay/MeasureChip.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Centres the frame on the point in both directions; e.g. centre (640, 400) with width 90 spans x
// 595 to 685, and MeasureChip::Height is split evenly above and below y 400.
QRectF chipFrame(QPointF centre, qreal width)
{
    return {centre.x() - width / 2, centre.y() - MeasureChip::Height / 2, width,
            MeasureChip::Height};
}

QString text(const QRectF &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

struct Placed {
    QRectF horizontal;
    QRectF vertical;
    QRectF coord;
    QRectF reticle;
};

// The coordinate chip is placed first because place takes its frame as an obstacle the spacing
// chips must keep clear of.
Placed placeAt(QPointF pointer, QSizeF screen, qreal horizontalWidth, qreal verticalWidth)
{
    const QRectF coord = CursorGeometry::coordChipFrame(pointer, screen);
    const auto centres =
        SpacingChipLayout::place(pointer, screen, horizontalWidth, verticalWidth, coord);
    // The reticle is a square of side ReticleSize centred on the pointer, so at (640, 400) it
    // spans 640 ± r/2 and 400 ± r/2.
    const qreal r = CursorGeometry::ReticleSize;
    return {chipFrame(centres.horizontal, horizontalWidth),
            chipFrame(centres.vertical, verticalWidth), coord,
            QRectF(pointer.x() - r / 2, pointer.y() - r / 2, r, r)};
}

// Nothing overlaps and both chips stay on the screen.
void expectApart(const Placed &p, QSizeF screen)
{
    const QRectF whole(QPointF(0, 0), screen);
    EXPECT_TRUE(whole.contains(p.horizontal)) << text(p.horizontal).toStdString();
    EXPECT_TRUE(whole.contains(p.vertical)) << text(p.vertical).toStdString();
    const std::pair<const char *, QRectF> others[] = {
        {"vertical chip", p.vertical}, {"coordinate chip", p.coord}, {"reticle", p.reticle}};
    for (const auto &[name, other] : others)
        EXPECT_FALSE(p.horizontal.intersects(other)) << "horizontal chip over the " << name;
    // The vertical chip is not tested against the horizontal one again here, because the loop
    // above already covers that pair.
    EXPECT_FALSE(p.vertical.intersects(p.coord)) << "vertical chip over the coordinate chip";
    EXPECT_FALSE(p.vertical.intersects(p.reticle)) << "vertical chip over the reticle";
}

const QSizeF Screen(1280, 800);

TEST(SpacingChipLayout, ChipsNeverOverlapEachOtherTheCoordinateChipOrTheReticle)
{
    struct Case {
        const char *name;
        QPointF pointer;
        qreal horizontalWidth;
        qreal verticalWidth;
    };
    const Case cases[] = {
        {"middle of the screen", {640, 400}, 90, 90},
        {"middle, wide chips", {640, 400}, 170, 170},
        {"top-left corner", {2, 2}, 90, 90},
        {"top edge", {640, 3}, 90, 120},
        {"top-right corner", {1278, 2}, 120, 90},
        {"right edge", {1279, 400}, 90, 90},
        {"bottom-right corner", {1279, 799}, 90, 90},
        {"bottom edge", {640, 798}, 120, 120},
        {"bottom-left corner", {1, 799}, 90, 90},
        {"left edge", {0, 400}, 170, 90},
        {"just inside the right edge, below the top", {1200, 40}, 90, 90},
        {"near the bottom, where the coordinate chip is pushed up", {300, 780}, 90, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectApart(placeAt(c.pointer, Screen, c.horizontalWidth, c.verticalWidth), Screen);
    }
}

TEST(SpacingChipLayout, ChipsNeverOverlapAnywhereOnSmallOrLargeScreens)
{
    const QSizeF screens[] = {Screen, QSizeF(640, 360), QSizeF(3840, 2160)};
    for (const QSizeF screen : screens) {
        // Both loops include the far edge only when the step lands on it; on the 1280 x 800 screen
        // x stops at 1274 (98 steps of 13) and y at 798 (114 steps of 7).
        for (qreal y = 0; y <= screen.height(); y += 7) {
            for (qreal x = 0; x <= screen.width(); x += 13) {
                SCOPED_TRACE(QStringLiteral("%1x%2 at %3,%4")
                                 .arg(screen.width())
                                 .arg(screen.height())
                                 .arg(x)
                                 .arg(y)
                                 .toStdString());
                const Placed placed = placeAt({x, y}, screen, 140, 110);
                expectApart(placed, screen);
                // Stops at the first failing point so that one layout fault does not repeat across
                // thousands of grid points.
                if (HasFailure())
                    return;
            }
        }
    }
}

TEST(SpacingChipLayout, InTheOpenTheChipsSitAboveThePointerOnEitherSide)
{
    // With the pointer mid-screen nothing pushes the chips away, so the horizontal chip ends left
    // of x 640, the vertical chip starts right of it, and both end above y 400.
    const Placed p = placeAt({640, 400}, Screen, 90, 90);
    EXPECT_LT(p.horizontal.right(), 640);
    EXPECT_LT(p.horizontal.bottom(), 400);
    EXPECT_GT(p.vertical.left(), 640);
    EXPECT_LT(p.vertical.bottom(), 400);
}

} // namespace
