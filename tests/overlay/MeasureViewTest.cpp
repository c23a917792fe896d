/*
 * Checks the line measure's geometry: its tick marks, the hit area round a line, where the live
 * and pinned chips sit and how wide they are, and the zero badge. It then renders a live drag
 * through OverlayViewFixture and reads pixels to see the line, ticks, chip and badge land where
 * the geometry puts them. The live chip is 66 points wide plus 10.5 per digit, and a drawn pin
 * chip must match the frame that takes its clicks.
 */
#include "OverlayViewFixture.h"
#include "overlay/LiveMeasure.h"
#include "overlay/MeasureGeometry.h"
#include "overlay/PinsLayer.h"

using namespace MeasureGeometry;

namespace {

struct TickCase {
    const char *name;
    QPointF start;
    QPointF end;
    Axis axis;
    qreal step;
    // Positions along the axis (from the start) and lengths of the ticks between the two caps.
    QList<qreal> along;
    QList<qreal> lengths;
};

qreal lengthOf(const QLineF &line)
{
    return line.length();
}

} // namespace

TEST(MeasureGeometry, TicksFallEveryStepWithAMajorTickEveryFifth)
{
    // Ticks fall at each whole step from the start, every fifth one major (13 long against 6). A
    // tick at the very end sits beside the end cap, so the fifty-point line has seven marks. The
    // 29.995 case shows that a last step within rounding of the end still gets its tick.
    const TickCase cases[] = {
        {"fifty points: minor at 10-40, major on the end",
         {0, 0},
         {50, 0},
         Axis::Horizontal,
         10,
         {10, 20, 30, 40, 50},
         {6, 6, 6, 6, 13}},
        {"pixels on a 2x screen: every 5 points, major at 25",
         {0, 0},
         {0, 27},
         Axis::Vertical,
         5,
         {5, 10, 15, 20, 25},
         {6, 6, 6, 6, 13}},
        {"dragged to the left: ticks run leftwards",
         {100, 10},
         {75, 10},
         Axis::Horizontal,
         10,
         {-10, -20},
         {6, 6}},
        {"length a whole number of steps up to rounding error",
         {0, 0},
         {29.995, 0},
         Axis::Horizontal,
         10,
         {10, 20, 30},
         {6, 6, 6}},
        {"back at the origin: only the two caps", {40, 40}, {40, 40}, Axis::Vertical, 10, {}, {}},
        {"a broken step draws the caps only", {0, 0}, {100, 0}, Axis::Horizontal, 0, {}, {}},
    };
    for (const TickCase &c : cases) {
        SCOPED_TRACE(c.name);
        const LineMarks marks = lineMarks(c.start, c.end, c.axis, c.step);
        // The marks run cap, ticks in order, then cap, hence the two extra.
        ASSERT_EQ(marks.marks.size(), c.along.size() + 2);
        EXPECT_EQ(marks.line, QLineF(c.start, c.end));
        EXPECT_EQ(marks.marks.first().center(), c.start);
        EXPECT_EQ(marks.marks.last().center(), c.end);
        EXPECT_DOUBLE_EQ(lengthOf(marks.marks.first()), CapLength);
        EXPECT_DOUBLE_EQ(lengthOf(marks.marks.last()), CapLength);
        for (int i = 0; i < c.along.size(); ++i) {
            const QLineF tick = marks.marks[i + 1];
            const QPointF offset = tick.center() - c.start;
            EXPECT_DOUBLE_EQ(c.axis == Axis::Horizontal ? offset.x() : offset.y(), c.along[i]);
            // Each tick is centred on the line, not beside it.
            EXPECT_DOUBLE_EQ(c.axis == Axis::Horizontal ? offset.y() : offset.x(), 0);
            EXPECT_DOUBLE_EQ(lengthOf(tick), c.lengths[i]);
            // Perpendicular to the line.
            EXPECT_DOUBLE_EQ(c.axis == Axis::Horizontal ? tick.dx() : tick.dy(), 0);
        }
    }
}

TEST(MeasureGeometry, LineAreaReachesTwentyFourPointsBeyondTheLine)
{
    // The area reaches twenty-four points beyond each end and each side: x 100-300 at y 50 becomes
    // 76-324 by 26-74, whichever end comes first.
    EXPECT_EQ(lineArea({300, 50}, {100, 50}), QRectF(76, 26, 248, 48));
    EXPECT_EQ(lineArea({10, 90}, {10, 40}), QRectF(-14, 16, 48, 98));
}

TEST(MeasureGeometry, LiveChipSitsBeyondTheMovingEndInsideTheScreen)
{
    // A horizontal line's chip sits 56 beyond the end and 30 above; a vertical line's chip sits 68
    // right of the end and 30 past it in the drag's direction; then the chip is held 10 inside the
    // screen. In the right-edge case, three digits give 66 + 3 × 10.5 = 97.5, so the centre is
    // 1440 − 10 − 48.75. At the bottom edge, 900 − 10 − 873 leaves a half-height of 17.
    const QSizeF screen(1440, 900);
    struct Case {
        const char *name;
        QPointF origin;
        QPointF end;
        Axis axis;
        qint64 value;
        QPointF centre;
    } cases[] = {
        {"rightwards: 56 right of the end, 30 above",
         {100, 400},
         {300, 400},
         Axis::Horizontal,
         200,
         {356, 370}},
        {"leftwards: 56 left of the end, 30 above",
         {500, 400},
         {300, 400},
         Axis::Horizontal,
         200,
         {244, 370}},
        {"downwards: 68 right, 30 below", {400, 100}, {400, 300}, Axis::Vertical, 200, {468, 330}},
        {"upwards: 68 right, 30 above", {400, 500}, {400, 300}, Axis::Vertical, 200, {468, 270}},
        {"right edge: 10 inside",
         {1000, 890},
         {1440, 890},
         Axis::Horizontal,
         440,
         {1440 - 10 - (3 * 10.5 + 66) / 2, 860}},
        {"bottom edge: 10 inside", {700, 600}, {700, 900}, Axis::Vertical, 300, {768, 873}},
        {"left edge", {300, 100}, {0, 100}, Axis::Horizontal, 300, {58.75, 70}},
        {"top edge", {5, 300}, {5, 0}, Axis::Vertical, 300, {73, 27}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(liveChipCenter(c.origin, c.end, c.axis, liveChipWidth(c.value), screen),
                  c.centre);
    }
}

TEST(MeasureGeometry, ChipWidthsFollowTheNumberOfDigits)
{
    // One digit gives 66 + 10.5 = 76.5; four digits give 66 + 42 = 108.
    EXPECT_DOUBLE_EQ(liveChipWidth(7), 76.5);
    EXPECT_DOUBLE_EQ(liveChipWidth(1234), 108);
    Pin pin;
    pin.value = 7;
    // A pin's chip is 72 wider than the live chip for the same value: 148.5 against 76.5, and 180
    // against 108.
    EXPECT_DOUBLE_EQ(pin.chipFrame({1440, 900}).width(), 148.5);
    pin.value = 1234;
    EXPECT_DOUBLE_EQ(pin.chipFrame({1440, 900}).width(), 180);
}

TEST(MeasureGeometry, ZeroBadgeSitsBesideTheOrigin)
{
    // The badge sits 28 points off the origin: above it for a horizontal line, left of it for a
    // vertical one.
    EXPECT_EQ(zeroBadgeCenter({100, 200}, Axis::Horizontal), QPointF(100, 172));
    EXPECT_EQ(zeroBadgeCenter({100, 200}, Axis::Vertical), QPointF(72, 200));
}

TEST(MeasureChip, DrawnChipIsAsWideAsTheEstimateAndButtonsSitAtItsEnd)
{
    for (const qint64 value : {7, 240, 1234, 99999}) {
        SCOPED_TRACE(value);
        Pin pin;
        pin.start = {300, 400};
        // value % 900 keeps the end on the 1440-wide screen for every value tried.
        pin.end = {300 + qreal(value % 900), 400};
        pin.value = value;
        pin.unit = QStringLiteral("pt");
        const QSizeF screen(1440, 900);
        const MeasureChip::Layout layout = PinsLayer::chipLayoutFor(pin, screen);
        // The chip that is drawn is the chip that takes clicks.
        EXPECT_EQ(layout.frame, pin.chipFrame(screen));
        EXPECT_TRUE(layout.frame.contains(layout.copyButton));
        EXPECT_TRUE(layout.frame.contains(layout.closeButton));
        // The close button ends one Padding inside the right edge, the copy button ends 8 before
        // it, and the unit text comes before both.
        EXPECT_DOUBLE_EQ(layout.closeButton.right(), layout.frame.right() - MeasureChip::Padding);
        EXPECT_DOUBLE_EQ(layout.closeButton.left() - layout.copyButton.right(), 8);
        EXPECT_LT(layout.unitBaseline.x(), layout.copyButton.left());

        MeasureChip live;
        live.number = QString::number(value);
        live.unit = QStringLiteral("pt");
        // The live chip's frame takes exactly the width passed in.
        EXPECT_DOUBLE_EQ(live.layout({500, 300}, liveChipWidth(value)).frame.width(),
                         liveChipWidth(value));
    }
}

// Each test starts with a fresh scene in measuring mode.
class LiveMeasureViewTest : public OverlayViewFixture {
protected:
    void SetUp() override
    {
        makeScene();
        model->setMeasuring(true);
    }
};

TEST_F(LiveMeasureViewTest, PressWithoutMovementShowsOnlyTheOriginDot)
{
    press({400, 300});
    ASSERT_TRUE(scene->liveMeasure());
    // A press alone gives a live measure, but no line until the pointer moves.
    EXPECT_FALSE(scene->liveMeasure()->hasLine());
    const QImage image = render();
    const QColor dot = pixel(image, {400, 300});
    EXPECT_GT(dot.alphaF(), 0.9);
    EXPECT_GT(dot.blue(), dot.red() + 80);
    // Nothing where the line, badge or chip would go.
    EXPECT_LT(pixel(image, {400, 272}).alphaF(), 0.1);
    // (400, 272) is where the badge would sit, 28 above the press, and (440, 300) is where a line
    // would run.
    EXPECT_LT(pixel(image, {440, 300}).alphaF(), 0.1);
}

TEST_F(LiveMeasureViewTest, HorizontalDragDrawsACyanLineOnTheOriginsRow)
{
    press({100, 300});
    move({340, 306});
    const auto &live = scene->liveMeasure();
    ASSERT_TRUE(live && live->hasLine());
    // The 6-point vertical wander is dropped, so the horizontal line stays on the origin's row,
    // and 340 − 100 gives 240.
    EXPECT_EQ(live->lineEnd(), QPointF(340, 300));
    EXPECT_EQ(live->chip().number, QStringLiteral("240"));
    EXPECT_EQ(live->chip().unit, QStringLiteral("pt"));

    const QImage image = render();
    // The 1.5-point cyan line covers the rows on both sides of y = 300, between ticks.
    for (const int row : {299, 300}) {
        // Column 153 is 53 points along, between the ticks at 50 and 60.
        const QColor c = image.pixelColor(153, row);
        EXPECT_GT(c.alphaF(), 0.8) << row;
        EXPECT_GT(c.blue(), c.red() + 60) << row;
        EXPECT_GT(c.green(), c.red() + 40) << row;
    }
    // A major tick at 50 points reaches 6.5 above the line; a minor one at 10 only 3.
    EXPECT_GT(image.pixelColor(150, 295).alphaF(), 0.5);
    EXPECT_LT(image.pixelColor(110, 295).alphaF(), 0.3);
    // Beyond the drawing area there is only the faint catch layer.
    EXPECT_LT(image.pixelColor(200, 340).alphaF(), 0.05);

    // The chip, 56 right of the end and 30 above, is the dark glass; the badge is above the origin.
    const QRectF chip = live->chipLayout().frame;
    // 396 is 340 + 56 and 270 is 300 − 30.
    EXPECT_EQ(chip.center(), QPointF(396, 270));
    const QColor fill = pixel(image, {chip.left() + 5, chip.center().y()});
    EXPECT_GT(fill.alphaF(), 0.6);
    EXPECT_LT(fill.red(), 70);
    // The badge centre is 28 above the origin.
    EXPECT_EQ(live->badgeFrame().center(), QPointF(100, 272));
    EXPECT_GT(pixel(image, live->badgeFrame().topLeft() + QPointF(12, 3)).alphaF(), 0.5);
}

TEST_F(LiveMeasureViewTest, PixelsOnATwoTimesScreenCountHalfPointsAndTickEveryFivePoints)
{
    stores.settings.setPhysicalPixels(true);
    // The scene is rebuilt at scale 2 after the setting changes, so measuring is switched on again
    // on the rebuilt scene.
    makeScene({1440, 900}, 2);
    model->setMeasuring(true);
    press({10, 100});
    move({70.5, 102});
    const auto &live = scene->liveMeasure();
    ASSERT_TRUE(live && live->hasLine());
    // 60.5 points dragged at scale 2 count as 121 pixels.
    EXPECT_EQ(live->chip().number, QStringLiteral("121"));
    EXPECT_EQ(live->chip().unit, QStringLiteral("px"));
    const LineMarks marks =
        lineMarks(live->drag().origin, live->lineEnd(), Axis::Horizontal, tickStep(true, 2));
    // At a 5-point step, 60.5 points hold 12 whole steps, plus the two caps.
    EXPECT_EQ(marks.marks.size(), 12 + 2);
}

TEST_F(LiveMeasureViewTest, DraggedBackToTheOriginShowsZero)
{
    press({200, 200});
    move({260, 200});
    move({200, 200});
    const auto &live = scene->liveMeasure();
    ASSERT_TRUE(live && live->hasLine());
    EXPECT_EQ(live->chip().number, QStringLiteral("0"));
    EXPECT_EQ(live->lineEnd(), QPointF(200, 200));
}

TEST_F(LiveMeasureViewTest, NearACornerOnlyTheChipIsClamped)
{
    press({1430, 700});
    // The drag runs past the screen's bottom and 2 points to the right; the end keeps the origin's
    // column and stops at y 900.
    move({1432, 950});
    const auto &live = scene->liveMeasure();
    ASSERT_TRUE(live && live->hasLine());
    // Clamped by its estimated width, 10 points inside; drawn as wide as its content.
    const QRectF chip = live->chipLayout().frame;
    // The clamp uses the width estimated from the text, while the drawn frame takes the text's
    // natural width, and both keep the chip 10 inside the bottom, at 890.
    EXPECT_DOUBLE_EQ(chip.center().x(),
                     1440 - liveChipWidth(LengthText{live->chip().number, live->chip().unit}) / 2 -
                         10);
    EXPECT_DOUBLE_EQ(chip.width(), live->chip().naturalWidth());
    EXPECT_LE(chip.right(), 1430);
    EXPECT_DOUBLE_EQ(chip.bottom(), 890);
    EXPECT_EQ(live->lineEnd(), QPointF(1430, 900));
    // A vertical line's badge sits 28 left of the origin: 1430 − 28 = 1402.
    EXPECT_EQ(live->badgeFrame().center(), QPointF(1402, 700));
}
