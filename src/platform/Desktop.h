#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <memory>

class QScreen;
class QWindow;

// One display as the program sees it: logical (Qt) coordinates, origin at the top-left of the
// virtual desktop, y downward.
struct ScreenInfo {
    QString name;
    QRect geometry;
    QRect availableGeometry;
    qreal devicePixelRatio = 1.0;
    // Millimetres as the display reports them; empty when it reports none.
    QSizeF physicalSize = {};
    // Names the same monitor across restarts and ports where the display says who it is,
    // otherwise its connector; calibrations are kept under it.
    QString identity = {};

    bool operator==(const ScreenInfo &) const = default;
};

// Pointer position (global, logical) and the modifier flags held right now, read together.
// The position keeps the fraction of a scaled screen (device pixel / scale), so every device
// pixel is a distinct position. Flags use the program's own values (see ModifierFlags.h).
struct PointerState {
    QPointF position;
    quint64 modifierFlags = 0;

    bool operator==(const PointerState &) const = default;
};

// The desktop the overlay lives on: screens, pointer and keyboard focus.
class Desktop : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Screens in the system's order.
    virtual QList<ScreenInfo> screens() const = 0;
    // Costs at most one round trip to the display server.
    virtual PointerState pointerState() const = 0;
    // Brings the program to the front, ignoring other applications.
    virtual void activateApplication() = 0;
    // Makes the window the one that receives key presses.
    virtual void giveKeyboard(QWindow *window) = 0;
    // Where panels, docks and trays sit (global, logical): the overlay leaves them usable. Costs
    // a few round trips on X11; ask again after panelAreasChanged, not per poll. By default the
    // parts of each screen outside its available geometry.
    virtual QList<QRect> panelAreas() const;

    // Qt's screen for a screen of this desktop: by name and geometry, else by geometry alone;
    // null once it is gone.
    static QScreen *qScreenFor(const ScreenInfo &info);

signals:
    // A screen was added or removed, or its geometry or scale changed.
    void screensChanged();
    // A panel appeared, went or moved.
    void panelAreasChanged();
};

// The desktop of the running platform (X11 on Linux, AppKit on macOS, Qt's own queries
// elsewhere).
std::unique_ptr<Desktop> createDesktop(QObject *parent = nullptr);
