/*
 * Listens on the toolkit's own X event stream for a MANAGER client message that names this
 * screen's tray selection. The filter is installed only when both atoms resolve. m_manager then
 * doubles as the flag behind isWatching and the destructor's removal. Events always pass on to the
 * toolkit.
 */
#include "platform/TrayHostWatchX11.h"

#include "platform/X11Connection.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

TrayHostWatchX11::TrayHostWatchX11(QObject *parent)
    : TrayHostWatch(parent)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection)
        return;
    m_manager = X11Connection::atom("MANAGER");
    m_traySelection = X11Connection::atom(
        ("_NET_SYSTEM_TRAY_S" + QByteArray::number(X11Connection::screenNumber())).constData());
    // With either atom missing, m_manager is zeroed so that isWatching reports false and the
    // destructor removes nothing.
    if (m_manager && m_traySelection)
        QCoreApplication::instance()->installNativeEventFilter(this);
    else
        m_manager = 0;
}

TrayHostWatchX11::~TrayHostWatchX11()
{
    if (m_manager)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TrayHostWatchX11::isAvailable()
{
    return X11Connection::connection() != nullptr;
}

bool TrayHostWatchX11::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events sent by another client, as a tray's announcement is, so it is
    // masked off.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    // data32[1] carries the selection being announced.
    if (client->type == m_manager && client->format == 32 &&
        client->data.data32[1] == m_traySelection) {
        // After this event has reached the toolkit's own tray tracker.
        QMetaObject::invokeMethod(
            this, [this] { emit trayMayHaveAppeared(); }, Qt::QueuedConnection);
    }
    return false;
}
