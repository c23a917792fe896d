#include "platform/MappedWindowWatch.h"

#include "platform/DesktopSession.h"
#include "platform/X11Connection.h"
#include "platform/X11EventFilterX11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// The map and configure notifications of the root window's children, which the toolkit's
// connection receives once it selects them; this filter only listens.
class MappedWindowWatchX11 final : public MappedWindowWatch, public X11EventFilter {
public:
    explicit MappedWindowWatchX11(QObject *parent)
        : MappedWindowWatch(parent)
    {
        if (!X11Connection::connection())
            return;
        X11Connection::addEvents(X11Connection::rootWindow(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    }

protected:
    void xcbEvent(uint8_t type, const xcb_generic_event_t *event) override
    {
        switch (type) {
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<const xcb_map_notify_event_t *>(event);
            noteOther(map->event, map->window, map->override_redirect);
            break;
        }
        // XWayland's window manager raises a new window once it gives it the focus, after its
        // map. Elsewhere a reparenting manager's frames around the program's own panels would
        // answer every restack of the panels with another.
        case XCB_CONFIGURE_NOTIFY: {
            const auto *configure = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            if (m_watchRestacks && !holdsOwn(configure->window))
                noteOther(configure->event, configure->window, configure->override_redirect);
            break;
        }
        default:
            break;
        }
    }

private:
    // Managed windows only: menus and tool tips of other programs come and go on their own.
    // Told once per turn of the event loop, however many windows changed in it.
    void noteOther(xcb_window_t parent, xcb_window_t window, bool overrideRedirect)
    {
        if (parent != X11Connection::rootWindow() || overrideRedirect || m_pending ||
            X11Connection::ownWindow(window))
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            emit otherWindowMapped();
        });
    }

    // A frame the window manager put around one of the program's windows.
    static bool holdsOwn(xcb_window_t window)
    {
        xcb_connection_t *connection = X11Connection::connection();
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
            &std::free);
        if (!tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        return std::any_of(children, children + xcb_query_tree_children_length(tree.get()),
                           [](xcb_window_t child) { return X11Connection::ownWindow(child); });
    }

    bool m_pending = false;
    const bool m_watchRestacks = DesktopSession::isWayland();
};

} // namespace

MappedWindowWatch &MappedWindowWatch::shared()
{
    static MappedWindowWatch *watch = new MappedWindowWatchX11(QCoreApplication::instance());
    return *watch;
}
