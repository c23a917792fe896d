#pragma once

#include <QObject>

// Tells when another program maps a window of its own or its stacking changes. Where windows
// bypassing the window manager are not kept above the managed ones by the desktop (XWayland
// stacks them with the X windows, in the order they were mapped and raised), the overlay
// raises itself again then.
class MappedWindowWatch : public QObject {
    Q_OBJECT
public:
    // Made on first use, owned by the application object; it never signals where nothing can
    // be watched.
    static MappedWindowWatch &shared();

signals:
    void otherWindowMapped();

protected:
    using QObject::QObject;
};
