#include "platform/MappedWindowWatch.h"

#include "platform/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// The map notifications of the root window's children, which the toolkit's connection receives
// once it selects them; this filter only listens.
class MappedWindowWatchX11 final : public MappedWindowWatch, public QAbstractNativeEventFilter {
public:
    explicit MappedWindowWatchX11(QObject *parent)
        : MappedWindowWatch(parent)
    {
        xcb_connection_t *connection = X11Connection::connection();
        if (!connection)
            return;
        const xcb_window_t root = X11Connection::rootWindow();
        // Added to what the toolkit already selects on the root window, never in its place.
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> current(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root),
                                            nullptr),
            &std::free);
        if (!current)
            return;
        const uint32_t mask = current->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~MappedWindowWatchX11() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
            return false;
        const auto *map = static_cast<const xcb_map_notify_event_t *>(message);
        // Managed windows only: menus and tool tips of other programs come and go on their own.
        if (map->event == X11Connection::rootWindow() && !map->override_redirect &&
            !isOwn(map->window))
            emit otherWindowMapped();
        return false;
    }

private:
    static bool isOwn(xcb_window_t window)
    {
        for (const QWindow *own : QGuiApplication::allWindows()) {
            if (own->handle() && xcb_window_t(own->winId()) == window)
                return true;
        }
        return false;
    }
};

} // namespace

MappedWindowWatch &MappedWindowWatch::shared()
{
    static MappedWindowWatch *watch = new MappedWindowWatchX11(QCoreApplication::instance());
    return *watch;
}
