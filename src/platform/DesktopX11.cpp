/*
 * The X11 desktop on top of QtDesktop: pointer and modifiers come from one query_pointer round
 * trip, physical sizes from ScreenSizesX11 (reread on screensChanged), panel areas from the dock
 * windows DockWindowsX11 finds. A native event filter watches root property changes and the docks
 * last found, folding each burst into one queued panelAreasChanged. Dock moves, unmaps and
 * destroys are noticed only for docks a panelAreas call has recorded in m_docks.
 */
#include "platform/DesktopX11.h"

#include "platform/DockWindowsX11.h"
#include "platform/ModifierFlags.h"
#include "platform/ScreenCoordinates.h"
#include "platform/ScreenSizesX11.h"
#include "platform/X11Connection.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Interns the atom by name, creating it if no client has yet (only_if_exists is 0); a failed
// request gives XCB_ATOM_NONE.
uint32_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

} // namespace

DesktopX11::DesktopX11(QObject *parent)
    : QtDesktop(parent)
    , m_root(X11Connection::rootWindow())
{
    if (xcb_connection_t *connection = X11Connection::connection()) {
        m_clientListAtom = atom(connection, "_NET_CLIENT_LIST");
        m_workAreaAtom = atom(connection, "_NET_WORKAREA");
    }
    // Read once here and again on each screensChanged, so screens() does a hash lookup instead of
    // a server query.
    m_reportedSizes = ScreenSizesX11::reported();
    connect(this, &Desktop::screensChanged, this,
            [this] { m_reportedSizes = ScreenSizesX11::reported(); });
    // Qt already listens to property changes of the root window; this only looks at them.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DesktopX11::~DesktopX11()
{
    if (auto *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool DesktopX11::isAvailable()
{
    return X11Connection::connection() != nullptr && X11Connection::rootWindow() != 0;
}

QList<ScreenInfo> DesktopX11::screens() const
{
    QList<ScreenInfo> screens = QtDesktop::screens();
    for (ScreenInfo &screen : screens) {
        const auto reported = m_reportedSizes.constFind(screen.name);
        if (reported != m_reportedSizes.cend())
            screen.physicalSize = reported.value();
    }
    return screens;
}

PointerState DesktopX11::pointerState() const
{
    xcb_connection_t *connection = X11Connection::connection();
    // Falls back to Qt's view of the pointer when there is no connection or root window, and
    // likewise below when the query fails.
    if (!connection || !m_root)
        return QtDesktop::pointerState();

    const xcb_query_pointer_cookie_t cookie = xcb_query_pointer(connection, m_root);
    const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return QtDesktop::pointerState();

    // root_x/root_y are native pixels on the root window; logicalFromNative maps them through the
    // screens' geometry, and the X key mask becomes the program's flags.
    const QPoint native(reply->root_x, reply->root_y);
    // The poll needs the screens' geometry only, not their reported sizes.
    return {ScreenCoordinates::logicalFromNative(native, QtDesktop::screens()),
            ModifierFlags::fromX11State(reply->mask)};
}

QList<QRect> DesktopX11::panelAreas() const
{
    const QList<DockWindowsX11::Dock> docks =
        DockWindowsX11::onScreen(X11Connection::connection(), m_root);
    // Cleared before any return, so after a call that finds no docks the filter tracks none and
    // only root property changes announce.
    m_docks.clear();
    if (docks.isEmpty())
        return QtDesktop::panelAreas();
    const QList<ScreenInfo> screens = this->screens();
    QList<QRect> areas;
    areas.reserve(docks.size());
    for (const DockWindowsX11::Dock &dock : docks) {
        m_docks.append(dock.window);
        areas.append(ScreenCoordinates::logicalFromNative(dock.area, screens));
    }
    return areas;
}

bool DesktopX11::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // Masking with 0x7f drops the bit X sets on events another client sent, so those are handled
    // like the server's own.
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->window == m_root &&
            (change->atom == m_clientListAtom || change->atom == m_workAreaAtom))
            announcePanelChange();
        break;
    }
    case XCB_CONFIGURE_NOTIFY:
        // Structure events arrive for a dock because DockWindowsX11::onScreen selected
        // StructureNotify on it.
        if (m_docks.contains(static_cast<const xcb_configure_notify_event_t *>(message)->window))
            announcePanelChange();
        break;
    case XCB_UNMAP_NOTIFY:
        if (m_docks.contains(static_cast<const xcb_unmap_notify_event_t *>(message)->window))
            announcePanelChange();
        break;
    case XCB_DESTROY_NOTIFY:
        if (m_docks.contains(static_cast<const xcb_destroy_notify_event_t *>(message)->window))
            announcePanelChange();
        break;
    default:
        break;
    }
    // Qt handles its own events as before.
    return false;
}

void DesktopX11::announcePanelChange()
{
    // Window managers rewrite these lists in bursts: look once, after the burst.
    if (m_panelChangePending)
        return;
    m_panelChangePending = true;
    // Runs once control returns to the event loop, so all events handled before then emit once;
    // the flag is cleared before emitting so later changes can announce again.
    QTimer::singleShot(0, this, [this] {
        m_panelChangePending = false;
        emit panelAreasChanged();
    });
}
