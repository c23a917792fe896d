#include "platform/ScreenPicture.h"

#include "platform/DesktopSession.h"
#include "platform/ScreenCoordinates.h"
#include "platform/ScreenCopy.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#ifdef LINNARO_X11
#include "platform/ScreenGrabberX11.h"
#endif

namespace {

QString noPixelsShared()
{
    return QCoreApplication::translate(
        "ScreenGrabber", "Edge tools are off: this desktop does not share the screen's pixels");
}

// Qt's own grab: on macOS it needs the screen recording permission, and on Wayland there is
// none, so an empty picture is reported with the reason.
class QtScreenGrabber final : public ScreenGrabber {
public:
    ScreenPicture grab(const ScreenInfo &screen) override
    {
        ScreenPicture picture;
        picture.scale = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0;
        if (QScreen *target = Desktop::qScreenFor(screen))
            picture.image = target->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (picture.image.isNull())
            picture.problem = noPixelsShared();
        return picture;
    }
};

// Under XWayland the root window reads black wherever a native window is: the compositor's copy
// is the only true picture there.
class WaylandScreenGrabber final : public ScreenGrabber {
public:
    ScreenPicture grab(const ScreenInfo &screen) override
    {
        ScreenPicture picture;
        picture.image = ScreenCopy::captureOutputAt(ScreenCoordinates::nativeGeometry(screen));
        // The output's own pixels, whatever the X side's scale is.
        picture.scale = picture.image.isNull() || screen.geometry.isEmpty()
                            ? 1.0
                            : qreal(picture.image.width()) / screen.geometry.width();
        if (picture.image.isNull())
            picture.problem = noPixelsShared();
        return picture;
    }
};

} // namespace

std::unique_ptr<ScreenGrabber> createScreenGrabber()
{
    if (DesktopSession::isWayland())
        return std::make_unique<WaylandScreenGrabber>();
#ifdef LINNARO_X11
    if (ScreenGrabberX11::isAvailable())
        return std::make_unique<ScreenGrabberX11>();
#endif
    return std::make_unique<QtScreenGrabber>();
}

QPixmap pictureOfScreen(QScreen *screen)
{
    if (!screen)
        return {};
    if (!DesktopSession::isWayland())
        return screen->grabWindow(0);
    // Qt places a scaled screen at its native top-left.
    const QRect area = screen->geometry();
    QPixmap picture = QPixmap::fromImage(ScreenCopy::captureOutputAt(area));
    if (!picture.isNull())
        picture.setDevicePixelRatio(qreal(picture.width()) / area.width());
    return picture;
}
