#pragma once

#include <QObject>
#include <functional>

class QMenu;
class QSystemTrayIcon;
class QTimer;
class TrayHostWatch;

// The ruler in the tray. Some desktops bring their tray up after the program starts: while there
// is none, the fallback runs once (the history panel, so every setting stays reachable) and the
// icon is tried again when a tray announces itself (on a slow clock where that cannot be seen).
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QMenu *menu, std::function<void()> noTrayFallback, TrayHostWatch &trayWatch,
             QObject *parent = nullptr);
    ~TrayIcon() override;

    // Call once the event loop runs.
    void install();
    bool isShown() const;

private:
    void tryToShow();

    QMenu *m_menu;
    std::function<void()> m_noTrayFallback;
    TrayHostWatch &m_trayWatch;
    bool m_fallbackShown = false;
    QSystemTrayIcon *m_icon = nullptr;
    QTimer *m_retry = nullptr;
};
