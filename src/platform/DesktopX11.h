#pragma once

#include "platform/QtDesktop.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QSizeF>
#include <cstdint>

// The X11 desktop: the pointer and the modifiers come from one query to the X server.
class DesktopX11 final : public QtDesktop, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit DesktopX11(QObject *parent = nullptr);
    ~DesktopX11() override;

    // True when the application runs on Qt's xcb platform.
    static bool isAvailable();

    // Qt's screens, with the physical size the display itself reports: empty where it reports
    // none, instead of the size Qt makes up then.
    QList<ScreenInfo> screens() const override;
    PointerState pointerState() const override;
    // The dock windows on screen (panels, taskbars, trays); where there are none, the parts of
    // the screens the window manager keeps out of their available geometry.
    QList<QRect> panelAreas() const override;

private:
    // Watches the root window for clients coming and going and for the work area changing
    // (restacking alone is left out: it happens at every click), and the docks for changes.
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void announcePanelChange();

    // Read when the screens change, not per query: the pointer's poll asks for the screens.
    QHash<QString, QSizeF> m_reportedSizes;
    uint32_t m_root = 0;
    uint32_t m_clientListAtom = 0;
    uint32_t m_workAreaAtom = 0;
    bool m_panelChangePending = false;
    // The docks last found: their moves, resizes and leaving change the panel areas.
    mutable QList<uint32_t> m_docks;
};
