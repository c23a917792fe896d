#pragma once

#include <QObject>
#include <memory>

// Tells when a system tray may have come up, so an icon waiting for one tries again then rather
// than on a clock.
class TrayHostWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False where trays cannot be watched; callers then retry on a slow clock.
    virtual bool isWatching() const = 0;

signals:
    // Delivered on a later turn of the event loop, once the toolkit has seen the tray too.
    void trayMayHaveAppeared();
};

class NullTrayHostWatch final : public TrayHostWatch {
    Q_OBJECT
public:
    using TrayHostWatch::TrayHostWatch;
    bool isWatching() const override { return false; }
};

// X11: the tray's announcement on the root window; elsewhere a null watch.
std::unique_ptr<TrayHostWatch> createTrayHostWatch(QObject *parent = nullptr);
