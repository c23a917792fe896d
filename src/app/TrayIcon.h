#pragma once

#include <QColor>
#include <QObject>
#include <functional>
#include <optional>

class QMenu;
class QSystemTrayIcon;
class QTimer;
class TrayHostWatch;

// The ruler in the tray. Some desktops bring their tray up after the program starts: while there
// is none, the fallback runs once (the history panel, so every setting stays reachable) and the
// icon is tried again when a tray announces itself (on a slow clock where that cannot be seen).
// The icon is white on a dark tray and near-black on a light one, checked again when the tray's
// look may have changed (see TrayLookWatch), when the desktop's colours change and when its menu
// opens; never while the program's own windows cover it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(QMenu *menu, std::function<void()> noTrayFallback, TrayHostWatch &trayWatch,
             QObject *parent = nullptr);
    ~TrayIcon() override;

    // Call once the event loop runs.
    void install();
    bool isShown() const;
    // A mask icon: a template image on macOS, tinted by the menu bar.
    bool showsTemplateImage() const;
    QColor tint() const { return m_tint; }

signals:
    // Whether the icon is in a tray; false also when there is none at launch.
    void availabilityChanged(bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tryToShow();
    void refreshTint();
    // Nothing while the tray cannot be seen for the program's own windows.
    std::optional<QColor> trayBackground() const;

    QMenu *m_menu;
    std::function<void()> m_noTrayFallback;
    TrayHostWatch &m_trayWatch;
    bool m_fallbackShown = false;
    QSystemTrayIcon *m_icon = nullptr;
    QTimer *m_retry = nullptr;
    QColor m_tint;
};
