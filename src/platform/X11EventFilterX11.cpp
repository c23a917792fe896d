/*
 * Hooks into the application's native event stream while the object lives and hands each xcb event
 * to a subclass, never consuming it.
 */
#include "platform/X11EventFilterX11.h"

#include <QCoreApplication>

X11EventFilter::X11EventFilter()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11EventFilter::~X11EventFilter()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11EventFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // Clears the high bit that marks events sent by another client.
        xcbEvent(event->response_type & 0x7f, event);
    }
    // Returning false lets Qt handle every event as usual.
    return false;
}
