/*
 * Checks the symbol catalogue: every name the program uses is known, and each symbol renders at
 * 48×48 in its tint only, with enough ink and enough empty space. It also checks tint alpha,
 * stroke weight, pixel ratio, rejection of unknown names and multi-size icons. The `symbol` helper
 * fixes the size at 48×48 and the ratio at 1 so counts are comparable between tests.
 */
#include "Rendering.h"

#include "theme/SymbolIcon.h"

#include <gtest/gtest.h>

namespace {

// Every system symbol the program shows somewhere.
const QStringList kUsedSymbols = {"ruler",
                                  "scope",
                                  "doc.on.doc",
                                  "checkmark",
                                  "xmark",
                                  "eye",
                                  "eye.slash",
                                  "gearshape",
                                  "trash",
                                  "stop.fill",
                                  "arrow.left.and.right",
                                  "arrow.up.and.down",
                                  "keyboard"};

QImage symbol(const QString &name, QColor tint, SymbolWeight weight = SymbolWeight::Semibold)
{
    return SymbolIcon::pixmap(name, QSize(48, 48), tint, 1.0, weight).toImage();
}

} // namespace

TEST(SymbolIcon, EveryUsedSymbolExists)
{
    // `names()` and `has()` must agree for each used symbol.
    const QStringList names = SymbolIcon::names();
    for (const QString &name : kUsedSymbols) {
        EXPECT_TRUE(names.contains(name)) << name.toStdString();
        EXPECT_TRUE(SymbolIcon::has(name)) << name.toStdString();
    }
}

TEST(SymbolIcon, EverySymbolDrawsVisiblePixelsOnlyInItsTint)
{
    const QColor tint(255, 64, 128);
    for (const QString &name : SymbolIcon::names()) {
        SCOPED_TRACE(name.toStdString());
        const QImage image = symbol(name, tint);
        ASSERT_EQ(image.size(), QSize(48, 48));
        // More than 40 of the 2304 pixels must be nearly opaque.
        const int solid = Rendering::count(image, [](const QColor &c) { return c.alpha() > 200; });
        EXPECT_GT(solid, 40);
        // Only pixels of alpha 64 or more are checked. Their colour is compared without alpha,
        // within 4 per channel of the tint.
        const int offTint = Rendering::count(image, [&](const QColor &c) {
            return c.alpha() >= 64 &&
                   !Rendering::near(QColor(c.red(), c.green(), c.blue()), tint, 4);
        });
        EXPECT_EQ(offTint, 0);
        // A line icon leaves most of its box empty (a filled square would not).
        EXPECT_GT(Rendering::count(image, [](const QColor &c) { return c.alpha() == 0; }),
                  48 * 48 / 3);
    }
}

TEST(SymbolIcon, TintOpacityIsCarriedIntoThePixels)
{
    const QImage half = symbol("xmark", QColor(255, 255, 255, 128));

    // A tint at alpha 128 caps every pixel near 128, so the tint's opacity is not lost or doubled.
    EXPECT_NEAR(Rendering::maxAlpha(half, half.rect()), 128, 2);
}

TEST(SymbolIcon, HeavierWeightsDrawThickerStrokes)
{
    auto ink = [](const QImage &image) {
        return Rendering::count(image, [](const QColor &c) { return c.alpha() > 128; });
    };
    const int light = ink(symbol("xmark", Qt::white, SymbolWeight::Light));
    const int bold = ink(symbol("xmark", Qt::white, SymbolWeight::Bold));

    // The bold ink count must exceed 1.25 × light in integer arithmetic. For example, light 400
    // requires bold above 500.
    EXPECT_GT(bold, light * 5 / 4);
}

TEST(SymbolIcon, PixmapFollowsThePixelRatio)
{
    const QPixmap pixmap = SymbolIcon::pixmap("gearshape", QSize(12, 12), Qt::white, 2.0);

    // A 12×12 logical size at ratio 2 gives a 24×24 device pixmap.
    EXPECT_EQ(pixmap.size(), QSize(24, 24));
    EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
}

TEST(SymbolIcon, UnknownNamesGiveNothingAndDrawNothing)
{
    // An empty name, a path-like name and a file name with an extension must all be refused, as
    // must an absent symbol.
    for (const QString &name :
         {QString("play.fill"), QString(), QString("../icons/ruler"), QString("ruler.svg")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(SymbolIcon::has(name));
        EXPECT_TRUE(SymbolIcon::pixmap(name, QSize(16, 16), Qt::white).isNull());
        // This starts true so that only `paint` returning false can pass.
        bool drawn = true;
        const QImage image = Rendering::paint(QSize(16, 16), [&](QPainter &p) {
            drawn = SymbolIcon::paint(p, QRectF(0, 0, 16, 16), name, Qt::white);
        });
        EXPECT_FALSE(drawn);
        EXPECT_EQ(Rendering::maxAlpha(image, image.rect()), 0);
        EXPECT_TRUE(SymbolIcon::icon(name, Qt::white).isNull());
    }
}

TEST(SymbolIcon, PaintFillsTheGivenRectangleOnly)
{
    // The 40×40 logical image at ratio 2 is 80×80 device pixels. The symbol's rectangle maps to
    // device rows and columns 20 to 59.
    const QImage image = Rendering::paint(
        QSize(40, 40),
        [](QPainter &p) { SymbolIcon::paint(p, QRectF(10, 10, 20, 20), "stop.fill", Qt::white); },
        2.0);

    // Rows 0–18 above and rows 61–79 below must be empty. Rows 19 and 60 are left unchecked.
    EXPECT_EQ(Rendering::maxAlpha(image, QRect(0, 0, 80, 19)), 0);
    EXPECT_EQ(Rendering::maxAlpha(image, QRect(0, 61, 80, 19)), 0);
    // Device (40, 40) is the centre of the filled square and must be solid white.
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::white));
}

TEST(SymbolIcon, IconOffersSeveralSizes)
{
    const QIcon icon = SymbolIcon::icon("ruler", Qt::black);

    EXPECT_FALSE(icon.isNull());
    // The icon must hold at least three rendered sizes.
    EXPECT_GE(icon.availableSizes().size(), 3);
}
