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
#include "platform/ScreenshotPortal.h"

#include <QDBusConnection>
#include <QTimer>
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

#ifdef LINNARO_X11
// How long a start of measuring waits for the portal's picture at most.
constexpr int PortalWaitMs = 1500;
// One screenshot serves every screen of one start.
constexpr qint64 DesktopPictureReuseMs = 1000;

// The desktop's area in the layout XWayland gives its screens.
QRect nativeDesktop()
{
    QRect desktop;
    for (QScreen *screen : QGuiApplication::screens())
        desktop |= QRect(screen->geometry().topLeft(),
                         screen->geometry().size() * screen->devicePixelRatio());
    return desktop;
}

// The area of a picture of the whole desktop, at the picture's own resolution.
QImage areaOfDesktop(const QImage &desktop, const QRect &area)
{
    const QRect layout = nativeDesktop();
    if (desktop.isNull() || layout.isEmpty())
        return {};
    const qreal scale = qreal(desktop.width()) / layout.width();
    const QRectF part = QRectF(area.translated(-layout.topLeft()))
                            .intersected(QRectF(QPointF(), QSizeF(layout.size())));
    const QRect pixels(qRound(part.x() * scale), qRound(part.y() * scale),
                       qRound(part.width() * scale), qRound(part.height() * scale));
    return pixels.isEmpty() ? QImage() : desktop.copy(pixels);
}

// The portal's screenshot where the compositor copies no outputs: taken once per start and
// shared by the screens, then let go.
class DesktopScreenshots {
public:
    DesktopScreenshots()
    {
        m_forget.setSingleShot(true);
        m_forget.setInterval(DesktopPictureReuseMs);
        QObject::connect(&m_forget, &QTimer::timeout, &m_forget, [this] { m_desktop = QImage(); });
    }

    QImage areaAt(const QRect &area)
    {
        if (!m_forget.isActive()) {
            m_desktop =
                ScreenshotPortal::captureDesktop(QDBusConnection::sessionBus(), PortalWaitMs);
            m_forget.start();
        }
        return areaOfDesktop(m_desktop, area);
    }

private:
    QImage m_desktop;
    QTimer m_forget;
};
#endif

// Under XWayland the root window reads black wherever a native window is: the compositor's copy
// is the only true picture there, else the portal's screenshot.
class WaylandScreenGrabber final : public ScreenGrabber {
public:
    WaylandScreenGrabber()
        : m_copies(ScreenCopy::isOffered())
    {}

    bool asksTheDesktop() const override
    {
#ifdef LINNARO_X11
        return !m_copies && ScreenshotPortal::isOffered(QDBusConnection::sessionBus());
#else
        return false;
#endif
    }

    ScreenPicture grab(const ScreenInfo &screen) override
    {
        ScreenPicture picture;
        const QRect area = ScreenCoordinates::nativeGeometry(screen);
        if (m_copies)
            picture.image = ScreenCopy::captureOutputAt(area);
#ifdef LINNARO_X11
        else
            picture.image = m_screenshots.areaAt(area);
#endif
        // The output's own pixels, whatever the X side's scale is.
        picture.scale = picture.image.isNull() || screen.geometry.isEmpty()
                            ? 1.0
                            : qreal(picture.image.width()) / screen.geometry.width();
        if (picture.image.isNull())
            picture.problem = noPixelsShared();
        return picture;
    }

private:
    const bool m_copies;
#ifdef LINNARO_X11
    DesktopScreenshots m_screenshots;
#endif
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
    QImage image = ScreenCopy::captureOutputAt(area);
#ifdef LINNARO_X11
    if (image.isNull())
        image = areaOfDesktop(
            ScreenshotPortal::captureDesktop(QDBusConnection::sessionBus(), PortalWaitMs), area);
#endif
    QPixmap picture = QPixmap::fromImage(image);
    if (!picture.isNull())
        picture.setDevicePixelRatio(qreal(picture.width()) / area.width());
    return picture;
}
