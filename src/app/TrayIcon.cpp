#include "TrayIcon.h"

#include "platform/TrayMenu.h"
#include "platform/TrayHostWatch.h"
#include "theme/SymbolIcon.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
constexpr int RetryIntervalMs = 2000;
constexpr int IconSize = 22;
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
            m_noTrayFallback();
        }
        return;
    }
    if (m_icon)
        return;
    if (m_retry)
        m_retry->stop();
    disconnect(&m_trayWatch, nullptr, this, nullptr);
    QIcon icon = SymbolIcon::icon(QStringLiteral("ruler"), Qt::white);
    // A template image on macOS: the menu bar tints it for light, dark and highlighted states.
    icon.setIsMask(true);
    m_icon = new QSystemTrayIcon(icon, this);
    m_icon->setToolTip(QStringLiteral("Linnaro"));
    m_icon->setContextMenu(m_menu);
    // A plain click opens the same menu, as a menu-bar item does, unless the desktop already
    // opens it (it would open twice).
    if (!TrayMenu::opensOnClick()) {
        connect(m_icon, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger ||
                        reason == QSystemTrayIcon::DoubleClick)
                        m_menu->popup(QCursor::pos());
                });
    }
    m_icon->show();
}
