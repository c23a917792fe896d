/*
 * Paints glass cards with paintGlassCard onto a 280 x 180 canvas, with the 200 x 100 card at (40,
 * 40), and checks the pixels. The tests cover the lightweight and full fills, the cyan glow and
 * how it scales, the full card's downward shadow, and the border's colour fade. They also check
 * the cut corners, the same look at pixel ratio 2, shadow margins that bound everything painted,
 * and the card mask.
 */
#include "Rendering.h"

#include "theme/GlassCard.h"
#include "theme/Theme.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 100 card with room around it for the halo.
const QSize kCanvas(280, 180);
const QRectF kCard(40, 40, 200, 100);
constexpr int kMidX = 140;
constexpr int kMidY = 90;

QImage card(const GlassStyle &style, GlassShadows shadows = GlassShadows::Shown, qreal ratio = 1)
{
    return Rendering::paint(
        kCanvas, [&](QPainter &p) { paintGlassCard(p, kCard, style, {}, shadows); }, ratio);
}

// `top` drawn with source-over onto `bottom`, both unpremultiplied.
QColor over(const QColor &top, const QColor &bottom)
{
    // This is source-over on straight alpha: the result's alpha is a_t + a_b(1 - a_t), and each
    // channel is the alpha-weighted sum divided by it. For example, black at 0.28 over alpha 0.76
    // gives 0.28 + 0.76 × 0.72 ≈ 0.827.
    const qreal a = top.alphaF() + bottom.alphaF() * (1 - top.alphaF());
    auto channel = [&](qreal t, qreal b) {
        return (t * top.alphaF() + b * bottom.alphaF() * (1 - top.alphaF())) / a;
    };
    return QColor::fromRgbF(float(channel(top.redF(), bottom.redF())),
                            float(channel(top.greenF(), bottom.greenF())),
                            float(channel(top.blueF(), bottom.blueF())), float(a));
}

} // namespace

TEST(GlassCard, LightweightFillIsAVerticalGradientBetweenTheTwoDarkBlues)
{
    const QImage image = card({20, 0, true});
    const QColor top = QColor::fromRgbF(0.11f, 0.14f, 0.19f, 0.88f);
    const QColor bottom = QColor::fromRgbF(0.06f, 0.08f, 0.12f, 0.92f);

    // Row 41 lies just inside the top edge and row 138 just inside the bottom, so together they
    // sample the gradient's two ends within a tolerance of 3.
    EXPECT_TRUE(Rendering::near(image.pixelColor(kMidX, 41), top, 3))
        << image.pixelColor(kMidX, 41);
    EXPECT_TRUE(Rendering::near(image.pixelColor(kMidX, 138), bottom, 3))
        << image.pixelColor(kMidX, 138);
}

TEST(GlassCard, FullFillIsTheMaterialDarkenedByBlackAt028)
{
    const QImage image = card({20, 0, false});
    const QColor material = QColor::fromRgbF(0.16f, 0.17f, 0.20f, 0.76f);
    // Worked through over(), black at 0.28 over the material comes to about (0.106, 0.112, 0.132)
    // at alpha 0.827; for red, 0.16 × 0.76 × 0.72 / 0.827 ≈ 0.106.
    const QColor expected = over(QColor::fromRgbF(0, 0, 0, 0.28f), material);

    EXPECT_TRUE(Rendering::near(image.pixelColor(kMidX, kMidY), expected, 3))
        << image.pixelColor(kMidX, kMidY) << " expected " << expected;
}

TEST(GlassCard, LightweightWithoutGlowHasNothingAroundTheCard)
{
    const QImage image = card({20, 0, true});

    // The four bands stop one pixel short of the card (rows 0–38 and 141–179, columns 0–38 and
    // 241–279) and must be fully transparent.
    const QRect aboveAndBelow[] = {QRect(0, 0, 280, 39), QRect(0, 141, 280, 39),
                                   QRect(0, 0, 39, 180), QRect(241, 0, 39, 180)};
    for (const QRect &area : aboveAndBelow)
        EXPECT_EQ(Rendering::maxAlpha(image, area), 0) << area.x() << "," << area.y();
}

TEST(GlassCard, GlowIsCyanAndScalesWithItsOpacity)
{
    const QImage strong = card({20, 1.0, true});
    const QImage half = card({20, 0.5, true});
    // (35, 90) is five pixels left of the card, in the glow but outside the fill; half the opacity
    // must give half the alpha, within 2.
    const QPoint leftOfCard(35, kMidY);

    const QColor glow = strong.pixelColor(leftOfCard);
    EXPECT_TRUE(Rendering::isCyanish(glow)) << glow;
    EXPECT_GT(glow.alpha(), 20);
    EXPECT_NEAR(half.pixelColor(leftOfCard).alpha(), glow.alpha() / 2.0, 2);
}

TEST(GlassCard, FullCardCastsADarkShadowDownward)
{
    const QImage image = card({20, 0, false});
    // Row 146 is six pixels below the card and row 34 six above it; the shadow below must be
    // nearly black and more than three times as opaque as whatever shows above.
    const QColor below = image.pixelColor(kMidX, 146);
    const QColor above = image.pixelColor(kMidX, 34);

    EXPECT_GT(below.alpha(), 15) << below;
    EXPECT_LE(below.red() + below.green() + below.blue(), 6) << below;
    EXPECT_LT(above.alpha(), below.alpha() / 3) << above;
}

TEST(GlassCard, HiddenShadowsLeaveOnlyTheCard)
{
    const QImage image = card({20, 0.4, false}, GlassShadows::Hidden);

    EXPECT_EQ(Rendering::maxAlpha(image, QRect(0, 0, 280, 39)), 0);
    EXPECT_EQ(Rendering::maxAlpha(image, QRect(0, 141, 280, 39)), 0);
    EXPECT_GT(image.pixelColor(kMidX, kMidY).alpha(), 150);
}

TEST(GlassCard, HaloDoesNotTintTheTranslucentFill)
{
    const QImage plain = card({20, 0, false}, GlassShadows::Hidden);
    const QImage glowing = card({20, 1.0, false});

    // The centre, a point two pixels inside the left edge and a point near the bottom must each
    // match the shadowless card within 2, so the halo never shows through the fill.
    for (const QPoint inside : {QPoint(kMidX, kMidY), QPoint(42, kMidY), QPoint(kMidX, 137)})
        EXPECT_TRUE(Rendering::near(glowing.pixelColor(inside), plain.pixelColor(inside), 2))
            << inside.x() << "," << inside.y() << " " << glowing.pixelColor(inside);
}

TEST(GlassCard, BorderFadesFromWhiteAtTopLeadingToCyanAtBottomTrailing)
{
    const QImage image = card({20, 0, true});
    const QColor fill = image.pixelColor(kMidX, 43);
    const QColor topLeading = image.pixelColor(80, 40);
    const QColor bottomTrailing = image.pixelColor(200, 139);

    EXPECT_GT(topLeading.red(), fill.red() + 50) << topLeading;
    EXPECT_LT(std::abs(topLeading.red() - topLeading.blue()), 30) << topLeading;
    EXPECT_GT(bottomTrailing.blue(), bottomTrailing.red() + 30) << bottomTrailing;
    EXPECT_GT(bottomTrailing.green(), image.pixelColor(kMidX, 136).green() + 30) << bottomTrailing;
}

TEST(GlassCard, CornersAreCutByTheRadius)
{
    const QImage image = card({20, 0, true});

    // (40, 40) and (239, 139) are the outermost corner pixels and lie outside a radius of 20,
    // while the middle of the top row is filled.
    EXPECT_EQ(image.pixelColor(40, 40).alpha(), 0);
    EXPECT_EQ(image.pixelColor(239, 139).alpha(), 0);
    EXPECT_GT(image.pixelColor(kMidX, 40).alpha(), 150);
}

TEST(GlassCard, RendersTheSameAtTwiceThePixelRatio)
{
    const QImage one = card({20, 0.6, false});
    const QImage two = card({20, 0.6, false}, GlassShadows::Shown, 2.0);

    ASSERT_EQ(two.size(), kCanvas * 2);
    for (const QPoint p : {QPoint(kMidX, kMidY), QPoint(35, kMidY), QPoint(kMidX, 146)})
        EXPECT_TRUE(Rendering::near(two.pixelColor(p * 2), one.pixelColor(p), 8))
            << p.x() << "," << p.y() << " " << two.pixelColor(p * 2) << " vs " << one.pixelColor(p);
}

TEST(GlassCard, ShadowMarginsCoverWhatIsPainted)
{
    for (const GlassStyle &style :
         {GlassStyle{20, 0.3, false}, GlassStyle{17, 0.28, true}, GlassStyle{12, 0, false}}) {
        const QMarginsF margins = glassShadowMargins(style);
        const QRectF reach = kCard.marginsAdded(margins);
        const QImage image = card(style);
        QRect painted;
        // Every pixel with alpha above 1 joins one bounding rectangle, which must fit inside the
        // card grown by its margins plus one pixel.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 1)
                    painted |= QRect(x, y, 1, 1);
        EXPECT_TRUE(reach.adjusted(-1, -1, 1, 1).contains(QRectF(painted)))
            << "radius " << style.radius << " painted " << painted.x() << "," << painted.y() << " "
            << painted.width() << "x" << painted.height();
    }
    // The panels' 28-point margins hold the full card's halo.
    const QMarginsF full = glassShadowMargins({24, 0.3, false});
    EXPECT_LE(std::max({full.left(), full.top(), full.right(), full.bottom()}), 28);
}

TEST(GlassCard, MaskFollowsTheRoundedShape)
{
    // This is the panel's 400 x 440 card at (28, 28) with radius 24: edge points one pixel in are
    // inside, the corner pixels and the margin are outside, and the bounds are exactly the card.
    const QRegion mask = glassCardMask(QRectF(28, 28, 400, 440), 24);

    EXPECT_TRUE(mask.contains(QPoint(228, 248)));
    EXPECT_TRUE(mask.contains(QPoint(228, 29)));
    EXPECT_TRUE(mask.contains(QPoint(29, 248)));
    EXPECT_FALSE(mask.contains(QPoint(28, 28)));
    EXPECT_FALSE(mask.contains(QPoint(427, 467)));
    EXPECT_FALSE(mask.contains(QPoint(20, 248)));
    EXPECT_EQ(mask.boundingRect(), QRect(28, 28, 400, 440));
}
