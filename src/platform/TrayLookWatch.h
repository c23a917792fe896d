#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <optional>

// Tells when the look behind the tray icon may have changed, so the icon checks its colour then
// rather than on a clock: another tray came up, the tray announced other colours or another
// visual, the desktop's settings (its theme) changed, the wallpaper a see-through tray shows
// changed, or one of the program's own windows appeared, went or was embedded in the tray.
class TrayLookWatch : public QObject {
    Q_OBJECT
public:
    // Made on first use, owned by the application object; it never signals where nothing can
    // be watched.
    static TrayLookWatch &shared();

    // What the tray shows around the icon at iconArea (global coordinates), read from the tray's
    // own window so the program's windows above it play no part. Nothing where the tray's
    // window cannot be read; the caller then looks at the screen.
    virtual std::optional<QImage> trayPicture(const QRect &iconArea) const;

signals:
    // Told once per turn of the event loop, however many changes came in it.
    void lookMayHaveChanged();

protected:
    using QObject::QObject;
};
