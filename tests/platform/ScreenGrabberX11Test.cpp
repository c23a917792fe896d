// Runs against a real X server (tests/support/with-xvfb.sh starts one): once with MIT-SHM and
// once with the extension left out, so both ways of reading the root window are checked.
#include "platform/ScreenGrabberX11.h"

#include "platform/X11Connection.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// Paints straight onto the root window of the server (no window manager, no compositor).
void fillRoot(const QRect &area, QRgb colour)
{
    xcb_connection_t *conn = X11Connection::connection();
    const uint32_t root = X11Connection::rootWindow();
    const xcb_gcontext_t gc = xcb_generate_id(conn);
    const uint32_t values[] = {colour & 0xffffff, 0};
    xcb_create_gc(conn, gc, root, XCB_GC_FOREGROUND | XCB_GC_SUBWINDOW_MODE, values);
    const xcb_rectangle_t rect{int16_t(area.x()), int16_t(area.y()), uint16_t(area.width()),
                               uint16_t(area.height())};
    xcb_poly_fill_rectangle(conn, root, gc, 1, &rect);
    xcb_free_gc(conn, gc);
    // A round trip: the drawing is done before anything reads it back.
    std::free(xcb_get_input_focus_reply(conn, xcb_get_input_focus(conn), nullptr));
}

constexpr QRgb Background = 0xff203040;
constexpr QRgb Block = 0xfff0a010;
const QRect BlockArea(100, 60, 30, 20);

class ScreenGrabberX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ScreenGrabberX11::isAvailable());
        fillRoot(QRect(0, 0, 1280, 800), Background);
        fillRoot(BlockArea, Block);
    }
};

TEST_F(ScreenGrabberX11Test, ReadsEveryPixelOfAnAreaInItsPlace)
{
    struct Case {
        const char *name;
        QRect area;
    };
    // An odd width catches a wrong row stride; an offset area a wrong origin.
    const Case cases[] = {
        {"whole screen", QRect(0, 0, 1280, 800)},
        {"offset area", QRect(90, 50, 51, 41)},
        {"the block alone", BlockArea},
    };
    ScreenGrabberX11 grabber;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < 2; ++round) { // a second picture after the first went
            const QImage image = grabber.rootPixels(c.area);
            ASSERT_EQ(image.size(), c.area.size());
            ASSERT_EQ(image.format(), QImage::Format_RGB32);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QPoint onScreen = c.area.topLeft() + QPoint(x, y);
                    const QRgb expected = BlockArea.contains(onScreen) ? Block : Background;
                    ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(ScreenGrabberX11Test, APictureOfTheScreenKeepsItsPixelsWhenTheScreenChanges)
{
    ScreenGrabberX11 grabber;
    const QImage before = grabber.rootPixels(BlockArea);
    fillRoot(BlockArea, Background);
    const QImage after = grabber.rootPixels(BlockArea);
    EXPECT_EQ(before.pixel(0, 0), Block);
    EXPECT_EQ(after.pixel(0, 0), Background);
}

TEST_F(ScreenGrabberX11Test, AnAreaOutsideTheScreenGivesNoPictureAndAReason)
{
    ScreenGrabberX11 grabber;
    EXPECT_TRUE(grabber.rootPixels(QRect(1200, 700, 200, 200)).isNull());
    EXPECT_TRUE(grabber.rootPixels(QRect()).isNull());
    const QRect outside(2000, 0, 100, 100);
    const ScreenPicture picture =
        grabber.grab(ScreenInfo{QStringLiteral("gone"), outside, outside, 1.0});
    EXPECT_FALSE(picture.isValid());
    EXPECT_FALSE(picture.problem.isEmpty());
}

} // namespace
