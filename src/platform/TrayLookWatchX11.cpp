/*
 * Watches the X server for anything that can change what the tray shows behind the icon, and folds
 * each burst of such events into one signal. The constructor finds the tray and XSETTINGS
 * selection owners and selects property and structure events on them and on the root window.
 * xcbEvent then reacts to manager announcements, property changes, the program's own windows
 * mapping, unmapping or being reparented, and tray moves, calling tell(). Reparenting into a tray
 * records the icon's window in m_embedded and the tray's top-level in m_holders. trayPicture reads
 * the pixels behind the icon from the embedding parent, and only while a compositor runs.
 */
#include "platform/TrayLookWatch.h"

#include "platform/Compositor.h"
#include "platform/X11Connection.h"
#include "platform/X11EventFilterX11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// Owns an xcb reply; xcb allocates replies with malloc, so std::free releases them.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Appends the screen number, so "_NET_SYSTEM_TRAY_S" on screen 0 becomes "_NET_SYSTEM_TRAY_S0".
QByteArray onScreen(const char *name)
{
    return name + QByteArray::number(X11Connection::screenNumber());
}

xcb_window_t ownerOf(xcb_atom_t selection)
{
    xcb_connection_t *connection = X11Connection::connection();
    const Reply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection),
                                      nullptr),
        &std::free);
    // A failed request and an unowned selection both answer XCB_NONE.
    return reply ? reply->owner : xcb_window_t(XCB_NONE);
}

// The tray (XEmbed) and the desktop's settings (XSETTINGS) each own a selection on the screen;
// a starting one announces itself with a MANAGER message on the root window, which the toolkit's
// connection already receives. The properties named are what the tray's look follows.
class TrayLookWatchX11 final : public TrayLookWatch, public X11EventFilter {
public:
    explicit TrayLookWatchX11(QObject *parent)
        : TrayLookWatch(parent)
    {
        // Off xcb every atom stays XCB_NONE and nothing is selected, so no event can match and
        // nothing is embedded.
        if (!X11Connection::connection())
            return;
        m_manager = X11Connection::atom("MANAGER");
        m_tray.selection = X11Connection::atom(onScreen("_NET_SYSTEM_TRAY_S").constData());
        m_tray.properties = {X11Connection::atom("_NET_SYSTEM_TRAY_COLORS"),
                             X11Connection::atom("_NET_SYSTEM_TRAY_VISUAL")};
        m_settings.selection = X11Connection::atom(onScreen("_XSETTINGS_S").constData());
        m_settings.properties = {X11Connection::atom("_XSETTINGS_SETTINGS")};
        // The wallpaper a see-through tray shows, as wallpaper setters announce it.
        m_wallpaper = {X11Connection::atom("_XROOTPMAP_ID"),
                       X11Connection::atom("ESETROOT_PMAP_ID")};
        // Root property events bring the wallpaper atoms; they add to whatever the toolkit already
        // selects on the root.
        X11Connection::addEvents(X11Connection::rootWindow(), XCB_EVENT_MASK_PROPERTY_CHANGE);
        // Picks up a tray or settings daemon that was already running before the program started.
        findOwners();
    }

protected:
    void xcbEvent(uint8_t type, const xcb_generic_event_t *event) override
    {
        switch (type) {
        case XCB_CLIENT_MESSAGE: {
            const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
            // In a MANAGER message the second 32-bit word names the selection that got a new
            // owner.
            const uint32_t selection = client->data.data32[1];
            if (client->type == m_manager && client->format == 32 &&
                (selection == m_tray.selection || selection == m_settings.selection)) {
                // Looks the owners up again, which also selects events on the new owner's window.
                findOwners();
                tell();
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            // Only the named properties count, and only on the current owners or, for wallpaper,
            // on the root window.
            if (m_tray.tells(property->window, property->atom) ||
                m_settings.tells(property->window, property->atom) ||
                (property->window == X11Connection::rootWindow() &&
                 m_wallpaper.contains(property->atom)))
                tell();
            break;
        }
        case XCB_MAP_NOTIFY:
            if (X11Connection::ownWindow(
                    reinterpret_cast<const xcb_map_notify_event_t *>(event)->window))
                tell();
            break;
        case XCB_UNMAP_NOTIFY:
            if (X11Connection::ownWindow(
                    reinterpret_cast<const xcb_unmap_notify_event_t *>(event)->window))
                tell();
            break;
        // The tray embeds the icon's window (the toolkit keeps it away from the window manager,
        // whose frames hold the panels).
        case XCB_REPARENT_NOTIFY: {
            const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            const QWindow *own = X11Connection::ownWindow(reparent->window);
            if (!own)
                break;
            // A move into a non-root parent of a window that bypasses the manager is the tray
            // embedding it; a move back to the root, or into a manager's frame, ends the
            // embedding.
            if (reparent->parent != X11Connection::rootWindow() &&
                own->flags().testFlag(Qt::BypassWindowManagerHint))
                embed(reparent->window, reparent->parent);
            else
                m_embedded.remove(reparent->window);
            // The icon's surroundings change either way, so both branches signal.
            tell();
            break;
        }
        // A tray places the icon after embedding it and moves it as other icons come and go, or
        // moves itself as it grows.
        case XCB_CONFIGURE_NOTIFY: {
            const xcb_window_t window =
                reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window;
            // Covers both the icon moving inside the tray and the tray's top-level moving or
            // growing.
            if (m_embedded.contains(window) || m_holders.contains(window))
                tell();
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t window =
                reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
            // Forgets destroyed windows so later configure events on a reused id cannot match.
            m_embedded.remove(window);
            m_holders.remove(window);
            // The owner went away; the lookup finds its successor or XCB_NONE.
            if (window == m_tray.owner || window == m_settings.owner) {
                findOwners();
                tell();
            }
            break;
        }
        default:
            break;
        }
    }

public:
    std::optional<QImage> trayPicture(const QRect &iconArea) const override
    {
        // Without compositing a window's covered parts read as what covers them.
        if (m_embedded.isEmpty() || !Compositor::isRunning())
            return std::nullopt;
        xcb_connection_t *connection = X11Connection::connection();
        // The first window that passes every check answers; QSet gives no order among several.
        for (const xcb_window_t window : m_embedded) {
            const QWindow *own = X11Connection::ownWindow(window);
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                &std::free);
            const Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr),
                &std::free);
            // Skips windows no longer the program's, failed requests, and windows that sit
            // directly on the root rather than in a tray.
            if (!own || !tree || !geometry || tree->parent == X11Connection::rootWindow())
                continue;
            // Geometry is relative to the parent, so this rectangle names the icon's place within
            // the tray's window.
            const QRect area(geometry->x, geometry->y, geometry->width, geometry->height);
            // Geometry is in device pixels: a 22×22 icon area at ratio 2 must match a 44×44
            // window.
            if (area.size() != (QSizeF(iconArea.size()) * own->devicePixelRatio()).toSize())
                continue;
            // Reads the tray's own window under the icon rather than the icon's window, so the
            // icon's pixels play no part.
            if (std::optional<QImage> picture = pictureOf(tree->parent, area))
                return picture;
        }
        return std::nullopt;
    }

private:
    struct Owned {
        xcb_atom_t selection = XCB_NONE;
        xcb_window_t owner = XCB_NONE;
        QList<xcb_atom_t> properties;

        // Matches a property change only when it is on the current owner's window and is one of
        // the listed properties.
        bool tells(xcb_window_t window, xcb_atom_t property) const
        {
            return owner != XCB_NONE && window == owner && properties.contains(property);
        }
    };

    void findOwners()
    {
        // Run at construction and whenever an owner may have changed; each owner found gets
        // property and structure events added.
        for (Owned *owned : {&m_tray, &m_settings}) {
            owned->owner = owned->selection ? ownerOf(owned->selection) : xcb_window_t(XCB_NONE);
            if (owned->owner != XCB_NONE)
                X11Connection::addEvents(owned->owner, XCB_EVENT_MASK_PROPERTY_CHANGE |
                                                           XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        }
    }

    void tell()
    {
        // Coalesces calls: while a signal is queued, further changes add nothing.
        if (m_pending)
            return;
        m_pending = true;
        // The zero timer runs on the next turn of the event loop; the context object drops it if
        // the watch is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            emit lookMayHaveChanged();
        });
    }

    // Keeps the icon's window and listens to the tray's top-level window, which moves as the
    // tray grows.
    void embed(xcb_window_t window, xcb_window_t parent)
    {
        m_embedded.insert(window);
        xcb_connection_t *connection = X11Connection::connection();
        xcb_window_t topLevel = parent;
        // Climbs the tree until the parent is the root or none; if a query fails, the last window
        // reached is taken as the top-level.
        for (;;) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(connection, xcb_query_tree(connection, topLevel), nullptr),
                &std::free);
            if (!tree || tree->parent == tree->root || tree->parent == XCB_NONE)
                break;
            topLevel = tree->parent;
        }
        // Each holder gets structure events selected once; m_holders remembers which.
        if (!m_holders.contains(topLevel)) {
            m_holders.insert(topLevel);
            X11Connection::addEvents(topLevel, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        }
    }

    // The window's own pixels (under compositing, never what covers it), as 32-bit true colour.
    static std::optional<QImage> pictureOf(xcb_window_t window, const QRect &area)
    {
        xcb_connection_t *connection = X11Connection::connection();
        // Z-pixmap with all planes requested.
        const Reply<xcb_get_image_reply_t> image(
            xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                              int16_t(area.x()), int16_t(area.y()),
                                              uint16_t(area.width()), uint16_t(area.height()), ~0u),
                                nullptr),
            &std::free);
        // Only depths 24 and 32 are read, both taken as four bytes per pixel.
        if (!image || (image->depth != 24 && image->depth != 32))
            return std::nullopt;
        // A 44×44 area needs 44 × 44 × 4 = 7744 bytes; a shorter reply is refused rather than read
        // past its end.
        const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
        if (xcb_get_image_data_length(image.get()) < bytes)
            return std::nullopt;
        // The QImage wraps the reply's buffer, which is freed on return, so the copy is what
        // survives; RGB32 ignores the fourth byte.
        return QImage(xcb_get_image_data(image.get()), area.width(), area.height(),
                      QImage::Format_RGB32)
            .copy();
    }

    // The atom type that marks a selection manager's announcement.
    xcb_atom_t m_manager = XCB_NONE;
    Owned m_tray;
    Owned m_settings;
    QList<xcb_atom_t> m_wallpaper;
    // The icon's window while a tray holds it, and the trays' top-level windows.
    QSet<xcb_window_t> m_embedded;
    // The top-level windows of trays that hold or held the icon, watched for moves.
    QSet<xcb_window_t> m_holders;
    // Set while a lookMayHaveChanged emission is queued.
    bool m_pending = false;
};

} // namespace

TrayLookWatch &TrayLookWatch::shared()
{
    // Built once on first call and parented to the application object, which deletes it.
    static TrayLookWatch *watch = new TrayLookWatchX11(QCoreApplication::instance());
    return *watch;
}

std::optional<QImage> TrayLookWatch::trayPicture(const QRect &) const
{
    return std::nullopt;
}
