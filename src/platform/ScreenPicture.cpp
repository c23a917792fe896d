#include "platform/ScreenPicture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#ifdef LINNARO_X11
#include "platform/ScreenGrabberX11.h"
#endif

namespace {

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
            picture.problem = QCoreApplication::translate(
                "ScreenGrabber",
                "Edge tools are off: this desktop does not share the screen's pixels");
        return picture;
    }
};

} // namespace

std::unique_ptr<ScreenGrabber> createScreenGrabber()
{
#ifdef LINNARO_X11
    if (ScreenGrabberX11::isAvailable())
        return std::make_unique<ScreenGrabberX11>();
#endif
    return std::make_unique<QtScreenGrabber>();
}
