#include "platform/BlurBehind.h"

#include "platform/X11Connection.h"

#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

constexpr char kRegionName[] = "_KDE_NET_WM_BLUR_BEHIND_REGION";

// The atom, or none while no client has named it yet (then nobody announces blur either).
xcb_atom_t regionAtom(xcb_connection_t *connection, bool create)
{
    const auto cookie = xcb_intern_atom(connection, !create, sizeof(kRegionName) - 1, kRegionName);
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

bool BlurBehind::isOffered()
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection)
        return false;
    const xcb_atom_t atom = regionAtom(connection, false);
    if (atom == XCB_ATOM_NONE)
        return false;
    const auto cookie = xcb_list_properties(connection, X11Connection::rootWindow());
    const ReplyPtr<xcb_list_properties_reply_t> reply(
        xcb_list_properties_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return false;
    const xcb_atom_t *atoms = xcb_list_properties_atoms(reply.get());
    const int count = xcb_list_properties_atoms_length(reply.get());
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

void BlurBehind::set(QWindow *window, const QRegion &region)
{
    xcb_connection_t *connection = X11Connection::connection();
    if (!connection || !window || !window->handle())
        return;
    const auto id = xcb_window_t(window->winId());
    // Nothing to remove while no client ever named the property.
    const xcb_atom_t atom = regionAtom(connection, !region.isEmpty());
    if (atom == XCB_ATOM_NONE)
        return;
    if (region.isEmpty()) {
        // An empty list would mean "blur the whole window": remove the property instead.
        xcb_delete_property(connection, id, atom);
        xcb_flush(connection);
        return;
    }
    // x, y, width, height per rectangle, in device pixels; every edge rounds the same way, so
    // the rows of a rounded corner still meet.
    const qreal ratio = window->devicePixelRatio();
    std::vector<uint32_t> values;
    for (const QRect &rect : region) {
        const int left = int(std::lround(rect.left() * ratio));
        const int top = int(std::lround(rect.top() * ratio));
        const int right = int(std::lround((rect.right() + 1) * ratio));
        const int bottom = int(std::lround((rect.bottom() + 1) * ratio));
        if (right <= left || bottom <= top)
            continue;
        values.insert(values.end(), {uint32_t(left), uint32_t(top), uint32_t(right - left),
                                     uint32_t(bottom - top)});
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, XCB_ATOM_CARDINAL, 32,
                        uint32_t(values.size()), values.data());
    xcb_flush(connection);
}
