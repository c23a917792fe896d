/*
 * Checks KeyCap's size arithmetic against QFontMetricsF for its own font, the font's properties,
 * what it paints, and resizing when the text changes.
 */
#include "Rendering.h"

#include "theme/KeyCap.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>

TEST(KeyCap, IsItsTextPaddedFivePointsAcrossAndOneAndAHalfDown)
{
    const QFontMetricsF metrics(KeyCap::font());
    for (const QString &text : {QString("⌃"), QString("⌃⇧"), QString("esc"), QString("⌥⌘M")}) {
        SCOPED_TRACE(text.toStdString());
        const QSizeF size = KeyCap::sizeFor(text);
        // The padding is 5 on each side (+10 across) and 1.5 above and below (+3 down).
        EXPECT_DOUBLE_EQ(size.width(), metrics.horizontalAdvance(text) + 10);
        EXPECT_DOUBLE_EQ(size.height(), metrics.height() + 3);

        KeyCap cap(text);
        // The size hint rounds each side up, so a width of 23.4 becomes 24.
        EXPECT_EQ(cap.sizeHint(),
                  QSize(int(std::ceil(size.width())), int(std::ceil(size.height()))));
    }
    EXPECT_GT(KeyCap::sizeFor("esc").width(), KeyCap::sizeFor("M").width());
}

TEST(KeyCap, FontIsTenPointSemiboldMonospaced)
{
    const QFont font = KeyCap::font();
    const QFontInfo info(font);

    EXPECT_NEAR(info.pixelSize(), 10, 1);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    const QFontMetricsF metrics(font);
    // A narrow and a wide glyph have the same advance only in a monospaced font.
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('W'));
}

TEST(KeyCap, DrawsAFaintCapAndTheTextInTheInheritedColour)
{
    KeyCap cap("esc");
    QPalette palette = cap.palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    cap.setPalette(palette);
    cap.resize(cap.sizeHint());

    const QImage image = Rendering::widget(cap);

    // The point 2 pixels in at mid-height lies on the cap's face, clear of the corner and the
    // text. Its alpha must be about 0.16 × 255 ≈ 41.
    EXPECT_NEAR(image.pixelColor(2, image.height() / 2).alpha(), 0.16 * 255, 2);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0); // rounded corner
    // Strong red pixels can only come from the palette's WindowText set above, which shows the
    // text follows the inherited colour.
    const int red = Rendering::count(
        image, [](const QColor &c) { return c.alpha() > 150 && c.red() > 200 && c.green() < 90; });
    EXPECT_GT(red, 5);
}

TEST(KeyCap, ChangingTheTextResizes)
{
    KeyCap cap("⌃");
    const QSize small = cap.sizeHint();

    cap.setText("⌃⌥⇧⌘");

    // Four symbols measure wider than one, so the hint must follow `setText`.
    EXPECT_GT(cap.sizeHint().width(), small.width());
    EXPECT_EQ(cap.text(), "⌃⌥⇧⌘");
}
