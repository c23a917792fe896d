#include "TrayIcon.h"

#include "TrayClickPoint.h"
#include "TrayIconOutline.h"
#include "TrayIconTint.h"
#include "platform/DesktopSession.h"
#include "platform/TrayHostWatch.h"
#include "platform/TrayLookWatch.h"
#include "platform/TrayMenu.h"
#include "theme/SymbolIcon.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

namespace {
constexpr int RetryIntervalMs = 2000;
} // namespace

TrayIcon::TrayIcon(QMenu *menu, std::function<void()> noTrayFallback, TrayHostWatch &trayWatch,
                   QObject *parent)
    : QObject(parent)
    , m_menu(menu)
    , m_noTrayFallback(std::move(noTrayFallback))
    , m_trayWatch(trayWatch)
{}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::isShown() const
{
    return m_icon && m_icon->isVisible();
}

bool TrayIcon::showsTemplateImage() const
{
    return m_icon && m_icon->icon().isMask();
}

void TrayIcon::install()
{
    // Listen first, so a tray that comes up during the first try is not missed.
    if (m_trayWatch.isWatching())
        connect(&m_trayWatch, &TrayHostWatch::trayMayHaveAppeared, this, &TrayIcon::tryToShow);
    tryToShow();
    if (isShown() || m_trayWatch.isWatching())
        return;
    m_retry = new QTimer(this);
    m_retry->setInterval(RetryIntervalMs);
    connect(m_retry, &QTimer::timeout, this, &TrayIcon::tryToShow);
    m_retry->start();
}

void TrayIcon::tryToShow()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (!m_fallbackShown && m_noTrayFallback) {
            m_fallbackShown = true;
            emit availabilityChanged(false);
            m_noTrayFallback();
        }
        return;
    }
    if (m_icon)
        return;
    if (m_retry)
        m_retry->stop();
    disconnect(&m_trayWatch, nullptr, this, nullptr);
    TrayClickPoint::watch();
    m_icon = new QSystemTrayIcon(this);
    refreshTint();
    m_icon->setToolTip(QStringLiteral("Linnaro"));
    m_icon->setContextMenu(m_menu);
    // A plain click opens the same menu, as a menu-bar item does, unless the desktop already
    // opens it (it would open twice).
    if (!TrayMenu::opensOnClick()) {
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    const std::optional<QPoint> at = TrayClickPoint::take();
                    if (reason == QSystemTrayIcon::Trigger ||
                        reason == QSystemTrayIcon::DoubleClick)
                        m_menu->popup(at.value_or(QCursor::pos()));
                });
    }
    m_icon->show();
    emit availabilityChanged(true);

    // The hidden menu still hears of palette changes; opening it is a good moment to look again.
    m_menu->installEventFilter(this);
    connect(m_menu, &QMenu::aboutToShow, this, &TrayIcon::refreshTint);
    // The tray embedding the icon, another tray, its colours, the theme, the program's own
    // windows leaving the icon uncovered.
    connect(&TrayLookWatch::shared(), &TrayLookWatch::lookMayHaveChanged, this,
            &TrayIcon::refreshTint);
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu && event->type() == QEvent::ApplicationPaletteChange)
        refreshTint();
    return QObject::eventFilter(watched, event);
}

// What lies behind the icon: read from the tray's window or the screen where the tray embeds it,
// else the desktop's window colour (a tray that draws the icon itself follows the desktop's
// scheme).
std::optional<QColor> TrayIcon::trayBackground() const
{
    const QColor desktop = QGuiApplication::palette().color(QPalette::Window);
    const QRect area = m_icon ? m_icon->geometry() : QRect();
    QScreen *screen = area.isValid() ? QGuiApplication::screenAt(area.center()) : nullptr;
    if (!screen)
        return desktop;
    if (const std::optional<QImage> tray = TrayLookWatch::shared().trayPicture(area))
        return TrayIconTint::backgroundOf(*tray).value_or(desktop);
    QList<QRect> own;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible())
            own << window->frameGeometry();
    }
    if (!TrayIconTint::screenShowsTray(area, own))
        return std::nullopt;
    const QRect local = area.translated(-screen->geometry().topLeft());
    const QImage picture =
        screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
    return TrayIconTint::backgroundOf(picture).value_or(desktop);
}

void TrayIcon::refreshTint()
{
    if (!m_icon)
        return;
#if defined(Q_OS_MACOS)
    // The menu bar tints a template image itself.
    const QColor tint = Qt::white;
#else
    // A Wayland bar is out of sight of an X client: a form that reads on any bar.
    if (DesktopSession::isWayland()) {
        if (m_tint != TrayIconOutline::fill()) {
            m_tint = TrayIconOutline::fill();
            m_icon->setIcon(TrayIconOutline::icon());
        }
        return;
    }
    const std::optional<QColor> background = trayBackground();
    if (!background)
        return;
    const QColor tint = TrayIconTint::forBackground(*background);
#endif
    if (tint == m_tint)
        return;
    m_tint = tint;
    QIcon icon = SymbolIcon::icon(QStringLiteral("ruler"), tint);
    icon.setIsMask(true); // a template image on macOS
    m_icon->setIcon(icon);
}
