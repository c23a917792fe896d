#include "platform/QtDesktop.h"

#include "platform/ModifierFlags.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {

QString identity(const QScreen &screen)
{
    const QStringList parts{screen.manufacturer(), screen.model(), screen.serialNumber()};
    // Without a serial number two monitors of one model are told apart by their connector.
    if (screen.serialNumber().isEmpty())
        return QStringList{screen.name(), screen.manufacturer(), screen.model()}.join(u'/');
    return parts.join(u'/');
}

} // namespace

QtDesktop::QtDesktop(QObject *parent)
    : Desktop(parent)
{
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        announceScreensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &QtDesktop::announceScreensChanged);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this,
            &QtDesktop::announceScreensChanged);
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);

    m_lastFocusWindow = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
        if (window)
            m_lastFocusWindow = window;
    });
}

QList<ScreenInfo> QtDesktop::screens() const
{
    QList<ScreenInfo> result;
    const QList<QScreen *> screens = QGuiApplication::screens();
    result.reserve(screens.size());
    for (const QScreen *screen : screens) {
        result.append({screen->name(), screen->geometry(), screen->availableGeometry(),
                       screen->devicePixelRatio(), screen->physicalSize(), identity(*screen)});
    }
    return result;
}

PointerState QtDesktop::pointerState() const
{
    // Qt reports whole logical points here; the X11 desktop keeps the fraction.
    return {QPointF(QCursor::pos()),
            ModifierFlags::fromQt(QGuiApplication::queryKeyboardModifiers())};
}

void QtDesktop::activateApplication()
{
    // The application is in front when one of its windows has the focus; otherwise bring back
    // the window the user worked in last.
    if (QGuiApplication::focusWindow())
        return;
    if (QWindow *window = m_lastFocusWindow.data(); window && window->isVisible()) {
        window->raise();
        window->requestActivate();
    }
}

void QtDesktop::giveKeyboard(QWindow *window)
{
    if (!window)
        return;
    window->raise();
    // On X11 Qt asks the window manager through _NET_ACTIVE_WINDOW, or sets the input focus
    // itself for windows that bypass it; either way key presses then reach this window.
    window->requestActivate();
}

void QtDesktop::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtDesktop::announceScreensChanged);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &QtDesktop::announceScreensChanged);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &QtDesktop::announceScreensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &Desktop::panelAreasChanged);
}

void QtDesktop::announceScreensChanged()
{
    // A monitor change arrives as a burst (added, moved, rescaled): answer it once, after the
    // burst, when every screen reports its final state.
    if (m_screensChangePending)
        return;
    m_screensChangePending = true;
    QTimer::singleShot(0, this, [this] {
        m_screensChangePending = false;
        emit screensChanged();
    });
}
