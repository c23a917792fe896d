#pragma once

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <xcb/xcb.h>

// Hears the events the toolkit's X connection receives, and takes none of them: the base of the
// platform's watchers. It listens from construction to destruction.
class X11EventFilter : public QAbstractNativeEventFilter {
public:
    X11EventFilter();
    ~X11EventFilter() override;
    X11EventFilter(const X11EventFilter &) = delete;
    X11EventFilter &operator=(const X11EventFilter &) = delete;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) final;

protected:
    // One event, with its type (the bit that marks a client's sent event cleared).
    virtual void xcbEvent(uint8_t type, const xcb_generic_event_t *event) = 0;
};
