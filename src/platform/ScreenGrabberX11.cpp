#include "platform/ScreenGrabberX11.h"

#include "platform/ScreenCoordinates.h"
#include "platform/X11Connection.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};

// The visual format of the root window: pixels of 32 bits holding 24 of colour in the layout
// QImage::Format_RGB32 uses (blue in the lowest byte), as every true-colour X server here does.
bool rootIsRgb32(xcb_connection_t *conn, uint32_t root)
{
    const xcb_setup_t *setup = xcb_get_setup(conn);
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        if (screens.data->root != root)
            continue;
        if (screens.data->root_depth != 24 && screens.data->root_depth != 32)
            return false;
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
             xcb_format_next(&formats)) {
            if (formats.data->depth == screens.data->root_depth)
                return formats.data->bits_per_pixel == 32 &&
                       setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        }
    }
    return false;
}

} // namespace

bool ScreenGrabberX11::isAvailable()
{
    return X11Connection::connection() != nullptr;
}

QImage ScreenGrabberX11::rootPixels(const QRect &native)
{
    xcb_connection_t *conn = X11Connection::connection();
    const uint32_t root = X11Connection::rootWindow();
    if (!conn || !root || native.isEmpty() || !rootIsRgb32(conn, root))
        return {};
    const xcb_get_image_cookie_t cookie = xcb_get_image(
        conn, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(native.x()), int16_t(native.y()),
        uint16_t(native.width()), uint16_t(native.height()), ~0u);
    std::unique_ptr<xcb_get_image_reply_t, FreeDeleter> reply(
        xcb_get_image_reply(conn, cookie, nullptr));
    if (!reply)
        return {};
    const qsizetype bytes = qsizetype(native.width()) * native.height() * 4;
    if (xcb_get_image_data_length(reply.get()) < bytes)
        return {};
    QImage image(native.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    std::memcpy(image.bits(), xcb_get_image_data(reply.get()), size_t(bytes));
    return image;
}

ScreenPicture ScreenGrabberX11::grab(const ScreenInfo &screen)
{
    ScreenPicture picture;
    picture.scale = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
    picture.image = rootPixels(ScreenCoordinates::nativeGeometry(screen));
    if (picture.image.isNull())
        picture.problem = QCoreApplication::translate(
            "ScreenGrabber", "Edge tools are off: the screen's pixels could not be read");
    return picture;
}
