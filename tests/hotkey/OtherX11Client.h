/*
 * Plays another program on the same display through its own X connection: it grabs and ungrabs
 * keys on the root window, reads the keyboard and modifier mappings, reads the live modifier state
 * and rewrites a key's keysyms. Replies are held in ReplyPtr, which releases them with std::free.
 * Requests that get no reply, the ungrab and the mapping change, are followed by sync, a round
 * trip, so the server has applied them before the caller goes on. keycodeFor and modifierMaskOf
 * fetch the mapping afresh on every call, so they see changes made since the last one.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

// Another program on the same display, with its own connection.
class OtherX11Client {
    // XCB replies are malloc'd, so std::free is the deleter.
    template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

public:
    // Connects to the display named by DISPLAY and uses the first screen's root window for every
    // grab.
    OtherX11Client()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~OtherX11Client() { xcb_disconnect(m_connection); }

    bool grab(xcb_keycode_t keycode, uint16_t modifiers)
    {
        // The asynchronous modes keep the grab from freezing the keyboard or pointer while it is
        // active.
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            m_connection, 1, m_root, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Waits for the server's verdict. An error, for example when another client already holds
        // the same key and modifiers, means the grab was refused.
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        const bool granted = error == nullptr;
        std::free(error);
        return granted;
    }
    void ungrab(xcb_keycode_t keycode, uint16_t modifiers)
    {
        xcb_ungrab_key(m_connection, keycode, m_root, modifiers);
        sync();
    }

    // The whole keyboard mapping as one flat array: perKeycode columns per keycode, with row =
    // keycode - minKeycode.
    struct Mapping {
        xcb_keycode_t minKeycode = 0;
        int perKeycode = 0;
        std::vector<xcb_keysym_t> keysyms;

        // A width of zero would mean dividing by zero, so it yields no keys instead.
        int keyCount() const { return perKeycode ? int(keysyms.size()) / perKeycode : 0; }
        // Example: with perKeycode 7, key 3 and column 1 read index 3*7+1 = 22.
        xcb_keysym_t at(int key, int column) const { return keysyms[key * perKeycode + column]; }
    };

    Mapping mapping()
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        // The count covers every keycode from min to max inclusive, hence the +1.
        const auto cookie = xcb_get_keyboard_mapping(m_connection, setup->min_keycode,
                                                     setup->max_keycode - setup->min_keycode + 1);
        ReplyPtr<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(m_connection, cookie, nullptr), &std::free);
        Mapping mapping;
        mapping.minKeycode = setup->min_keycode;
        mapping.perKeycode = reply->keysyms_per_keycode;
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
        mapping.keysyms.assign(keysyms,
                               keysyms + xcb_get_keyboard_mapping_keysyms_length(reply.get()));
        return mapping;
    }

    // Only column 0, the unshifted keysym, is checked, and the lowest matching keycode wins.
    // Returns 0 when nothing matches, which lies below any real X keycode.
    xcb_keycode_t keycodeFor(xcb_keysym_t keysym)
    {
        const Mapping map = mapping();
        for (int key = 0; key < map.keyCount(); ++key) {
            if (map.at(key, 0) == keysym)
                return xcb_keycode_t(map.minKeycode + key);
        }
        return 0;
    }

    // The eight modifier rows are scanned in order, and the first row holding the key gives the
    // bit; for example, a match in row 4 returns 1<<4 = 16. Returns 0 when the key is on no row.
    uint16_t modifierMaskOf(xcb_keysym_t keysym)
    {
        const xcb_keycode_t keycode = keycodeFor(keysym);
        ReplyPtr<xcb_get_modifier_mapping_reply_t> reply(
            xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection),
                                           nullptr),
            &std::free);
        const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < reply->keycodes_per_modifier; ++i) {
                // The keycode test keeps a missing key (0) from matching the empty slots, which
                // are also 0.
                if (keycode && keycodes[modifier * reply->keycodes_per_modifier + i] == keycode)
                    return uint16_t(1u << modifier);
            }
        }
        return 0;
    }

    // The modifier and lock state the server reports right now.
    uint16_t modifierState()
    {
        ReplyPtr<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr),
            &std::free);
        return reply ? reply->mask : 0;
    }

    // Replaces one keycode's row. The vector's size is sent as the keysyms per keycode, so callers
    // pass a full row of mapping().perKeycode entries.
    void setKeysyms(xcb_keycode_t keycode, const std::vector<xcb_keysym_t> &keysyms)
    {
        xcb_change_keyboard_mapping(m_connection, 1, keycode, uint8_t(keysyms.size()),
                                    keysyms.data());
        sync();
    }

private:
    // GetInputFocus forces a round trip: its reply comes only after the server has handled every
    // earlier request on this connection.
    void sync()
    {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t *m_connection;
    xcb_window_t m_root = 0;
};
