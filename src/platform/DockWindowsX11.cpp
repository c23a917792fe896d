/*
 * Finds the viewable dock-type windows among the root's children and their children, returning
 * each with its rectangle in root coordinates. Requests go out in batches and replies are
 * collected afterwards to keep round trips few; every reply is freed through own. onScreen also
 * selects StructureNotify on each dock found, so a native event filter sees it move, unmap or go.
 */
#include "platform/DockWindowsX11.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> own(T *reply)
{
    return Reply<T>(reply, &std::free);
}

// only_if_exists is 1: an atom no client has created yet comes back as XCB_ATOM_NONE instead of
// being made.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto reply = own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// Takes a cookie, so callers can send several tree queries before waiting on any reply; a failed
// query yields no children.
std::vector<xcb_window_t> children(xcb_connection_t *connection, xcb_query_tree_cookie_t cookie)
{
    const auto tree = own(xcb_query_tree_reply(connection, cookie, nullptr));
    if (!tree)
        return {};
    const xcb_window_t *first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// Top-level windows and, one level down, the clients a reparenting manager framed.
std::vector<xcb_window_t> candidates(xcb_connection_t *connection, xcb_window_t root)
{
    const std::vector<xcb_window_t> tops = children(connection, xcb_query_tree(connection, root));
    std::vector<xcb_query_tree_cookie_t> cookies;
    cookies.reserve(tops.size());
    for (xcb_window_t top : tops)
        cookies.push_back(xcb_query_tree(connection, top));
    std::vector<xcb_window_t> all = tops;
    for (xcb_query_tree_cookie_t cookie : cookies) {
        const std::vector<xcb_window_t> inner = children(connection, cookie);
        all.insert(all.end(), inner.begin(), inner.end());
    }
    return all;
}

bool hasAtom(const xcb_get_property_reply_t *reply, xcb_atom_t wanted)
{
    // Only a 32-bit property of type ATOM is read; a missing or differently typed property returns
    // false.
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == wanted)
            return true;
    }
    return false;
}

} // namespace

namespace DockWindowsX11 {

QList<Dock> onScreen(xcb_connection_t *connection, uint32_t root)
{
    if (!connection || !root)
        return {};
    const xcb_atom_t windowType = atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dockType = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    // If these atoms were never interned, no window can carry the dock type, so there is nothing
    // to look for.
    if (windowType == XCB_ATOM_NONE || dockType == XCB_ATOM_NONE)
        return {};

    const std::vector<xcb_window_t> windows = candidates(connection, root);
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_property_cookie_t type;
    };
    std::vector<Asked> asked;
    asked.reserve(windows.size());
    for (xcb_window_t window : windows) {
        asked.push_back(
            {xcb_get_window_attributes(connection, window),
             xcb_get_property(connection, 0, window, windowType, XCB_ATOM_ATOM, 0, 16)});
    }
    std::vector<xcb_window_t> docks;
    for (size_t i = 0; i < windows.size(); ++i) {
        const auto attributes =
            own(xcb_get_window_attributes_reply(connection, asked[i].attributes, nullptr));
        const auto type = own(xcb_get_property_reply(connection, asked[i].type, nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            hasAtom(type.get(), dockType))
            docks.push_back(windows[i]);
    }

    QList<Dock> found;
    const uint32_t watch = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    for (xcb_window_t dock : docks) {
        // Sets this client's event mask on the dock to StructureNotify, so configure, unmap and
        // destroy events for it reach the application.
        xcb_change_window_attributes(connection, dock, XCB_CW_EVENT_MASK, &watch);
        const auto geometry =
            own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, dock), nullptr));
        // Geometry is relative to the parent, which may be a frame, so the dock's origin is
        // translated to root coordinates; the size comes from the geometry.
        const auto origin = own(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, dock, root, 0, 0), nullptr));
        // A window that went away since it was listed, or has zero size, is left out.
        if (geometry && origin && geometry->width > 0 && geometry->height > 0)
            found.append(
                {dock, QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height)});
    }
    return found;
}

} // namespace DockWindowsX11
