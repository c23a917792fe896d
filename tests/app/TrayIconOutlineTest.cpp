// The tray icon for bars the program cannot see must read whatever the bar's colour: on black
// and on white alike, the parts of it that stand out at 3:1 or more span the whole ruler.
#include "app/TrayIconOutline.h"
#include "theme/Theme.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage onBar(const QImage &icon, const QColor &bar)
{
    QImage result(icon.size(), QImage::Format_RGB32);
    result.fill(bar);
    QPainter(&result).drawImage(0, 0, icon);
    return result;
}

// The box of the pixels that differ from the bar at all, and of those that stand out at 3:1.
struct Boxes {
    QRect drawn;
    QRect readable;
};

Boxes boxesOn(const QImage &picture, const QColor &bar)
{
    Boxes boxes;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.rgb() == bar.rgb())
                continue;
            boxes.drawn |= QRect(x, y, 1, 1);
            if (Theme::contrastRatio(pixel, bar) >= 3.0)
                boxes.readable |= QRect(x, y, 1, 1);
        }
    }
    return boxes;
}

TEST(TrayIconOutline, ReadsOnBlackAndOnWhiteBars)
{
    for (int side : {16, 22, 24, 32, 48}) {
        const QImage icon = TrayIconOutline::image(side);
        ASSERT_EQ(icon.size(), QSize(side, side));
        // The ring may be lost on black and the fill on white: at most the ring's width and
        // the pixel of smoothing at its edge, on each side.
        const int lost = 2 * (std::max(1, side / 16) + 1);
        for (const QColor bar : {QColor(Qt::black), QColor(Qt::white), QColor(0x22, 0x22, 0x22),
                                 QColor(0xEE, 0xEE, 0xEE)}) {
            SCOPED_TRACE(testing::Message() << side << " px on " << bar.name().toStdString());
            const Boxes boxes = boxesOn(onBar(icon, bar), bar);
            ASSERT_FALSE(boxes.readable.isEmpty());
            EXPECT_GE(boxes.readable.width(), boxes.drawn.width() - lost);
            EXPECT_GE(boxes.readable.height(), boxes.drawn.height() - lost);
            // A ruler, not a dot: it spans most of the icon's width.
            EXPECT_GE(boxes.readable.width(), side * 2 / 3);
        }
    }
}

TEST(TrayIconOutline, TheTwoTonesAreFarApart)
{
    EXPECT_GE(Theme::contrastRatio(TrayIconOutline::fill(), TrayIconOutline::ring()), 15.0);
    EXPECT_FALSE(TrayIconOutline::icon().isNull());
}

} // namespace
