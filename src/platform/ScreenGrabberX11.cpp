/*
 * Reads a screen's pixels from the X root window. grab turns the screen's device pixel ratio into
 * the picture's scale and its geometry into a native area, and rootPixels fetches that area. It
 * tries shared memory first, and falls back to a plain image request when shared memory fails or
 * is refused. A refusal turns shared memory off for the rest of the grabber's life.
 */
#include "platform/ScreenGrabberX11.h"

#include "platform/RootImageX11.h"
#include "platform/ScreenCoordinates.h"
#include "platform/X11Connection.h"

bool ScreenGrabberX11::isAvailable()
{
    return X11Connection::connection() != nullptr;
}

QImage ScreenGrabberX11::rootPixels(const QRect &native)
{
    xcb_connection_t *conn = X11Connection::connection();
    const uint32_t root = X11Connection::rootWindow();
    // A root window that is not 32-bit RGB yields a null image, which grab turns into a problem
    // line.
    if (!conn || !root || native.isEmpty() || !RootImageX11::rootIsRgb32(conn, root))
        return {};
    if (m_sharedMemory) {
        QImage image;
        switch (RootImageX11::viaSharedMemory(conn, root, native, image)) {
        case RootImageX11::SharedResult::Taken:
            return image;
        case RootImageX11::SharedResult::Refused:
            m_sharedMemory = false;
            break;
        // A failure leaves shared memory on, so the next grab tries it again.
        case RootImageX11::SharedResult::Failed:
            break;
        }
    }
    return RootImageX11::viaGetImage(conn, root, native);
}

ScreenPicture ScreenGrabberX11::grab(const ScreenInfo &screen)
{
    ScreenPicture picture;
    picture.scale = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
    picture.image = rootPixels(ScreenCoordinates::nativeGeometry(screen));
    if (picture.image.isNull())
        picture.problem =
            QStringLiteral("Edge tools are off: the screen's pixels could not be read");
    return picture;
}
