// Prints one line each time a "Linnaro overlay" window is mapped: the milliseconds since the last
// key press anywhere on the display, as this client saw both. idle_cost.py presses the chord with
// xdotool and reads these lines, so xdotool's own start-up is not counted.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

using Clock = std::chrono::steady_clock;

// Wraps a reply that xcb allocated with malloc so it is released with std::free when the owner
// leaves scope; a null reply gives an empty owner, which callers test before use.
template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T *pointer)
{
    return {pointer, &std::free};
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    // The only_if_exists flag is 0, so the server creates the atom if no client has made it yet; a
    // failed request yields XCB_ATOM_NONE.
    const auto reply = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string title(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property)
{
    // Asks for up to 256 32-bit units (1024 bytes) of the property in any type; a failed request
    // or an absent property gives an empty string, which never equals the overlay title.
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
    if (!reply)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

// Overlay windows may sit right under the root or inside a window manager's frame.
void findOverlays(xcb_connection_t *c, xcb_window_t parent, xcb_atom_t netWmName, int depth,
                  std::set<xcb_window_t> &found)
{
    // One round trip per parent; if the window has gone away the reply is null and its subtree is
    // skipped.
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        // A matching window is not searched further. Called from main with depth 2, this checks
        // the root's children, their children and one level more, then stops.
        if (title(c, children[i], netWmName) == "Linnaro overlay" ||
            title(c, children[i], XCB_ATOM_WM_NAME) == "Linnaro overlay")
            found.insert(children[i]);
        else if (depth > 0)
            findOverlays(c, children[i], netWmName, depth - 1, found);
    }
}

} // namespace

int main()
{
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    // XInput 2.2 must be negotiated before XI2 events can be selected; without a reply the
    // extension is unusable and the program exits with 1.
    const auto version =
        owned(xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr));
    if (!version)
        return 1;
    // The mask header is followed directly by its one 32-bit word of bits, which the mask_len of 1
    // counts.
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS};
    // Raw key presses selected on the root for all master devices arrive whatever window has the
    // focus.
    xcb_input_xi_select_events(c, root, 1, &mask.head);

    std::set<xcb_window_t> overlays;
    // The overlays are looked for only once, so an overlay window created later is never reported.
    findOverlays(c, root, atom(c, "_NET_WM_NAME"), 2, overlays);
    // StructureNotify on each overlay makes the server send this client its MapNotify and
    // UnmapNotify events.
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    for (xcb_window_t window : overlays)
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &structure);
    xcb_flush(c);
    // Flushing first means the watch is in place once the reader sees this line, and the count
    // tells it how many windows are watched.
    std::printf("ready %zu\n", overlays.size());
    std::fflush(stdout);

    // Until the first key press, a map is timed from start-up.
    Clock::time_point lastPress = Clock::now();
    // A null event means the connection failed, which ends the loop.
    while (xcb_generic_event_t *raw = xcb_wait_for_event(c)) {
        const auto event = owned(raw);
        const Clock::time_point now = Clock::now();
        // The top bit only marks events sent by another client, so it is masked off before
        // matching the type.
        switch (event->response_type & 0x7f) {
        // Raw key presses are the only generic events selected, so each one counts as a press.
        case XCB_GE_GENERIC:
            lastPress = now;
            break;
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            if (overlays.count(map->window)) {
                // For example, a map 12.3456 ms after the last press prints "mapped 12.346".
                std::printf("mapped %.3f\n",
                            std::chrono::duration<double, std::milli>(now - lastPress).count());
                std::fflush(stdout);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto *unmap = reinterpret_cast<xcb_unmap_notify_event_t *>(event.get());
            if (overlays.count(unmap->window)) {
                std::printf("unmapped\n");
                std::fflush(stdout);
            }
            break;
        }
        default:
            break;
        }
    }
    xcb_disconnect(c);
    return 0;
}
