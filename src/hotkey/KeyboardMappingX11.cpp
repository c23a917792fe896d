/*
 * Reads the X server's keyboard mapping (keysyms for each keycode) and modifier mapping (keycodes
 * for each of the eight modifiers) through xcb, then answers every later lookup from that copy
 * without asking the server again. read sends both requests before waiting on either reply.
 * keycodeForKeysym searches the flat keysym table. modifierMaskFor walks the modifier slots and
 * asks keyCarries whether any key in a slot carries one of the given keysyms. When a reply fails,
 * its part of the mapping stays empty, and lookups on it find nothing.
 */
#include "hotkey/KeyboardMappingX11.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// xcb replies are malloc'd, so the owning pointer releases them with std::free.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Takes a reply and frees any error, so a failed request never reaches Qt's error printer.
template <typename Reply> ReplyPtr<Reply> own(Reply *reply, xcb_generic_error_t *error)
{
    // The error is freed at once, and free on null does nothing. A failed request leaves the reply
    // null, so the returned pointer tests false.
    std::free(error);
    return ReplyPtr<Reply>(reply, &std::free);
}

} // namespace

KeyboardMappingX11 KeyboardMappingX11::read(xcb_connection_t *connection)
{
    KeyboardMappingX11 mapping;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // Without a setup, or with an inverted keycode range, the mapping stays empty and every lookup
    // fails.
    if (!setup || setup->max_keycode < setup->min_keycode)
        return mapping;

    // For example, keycodes 8 to 255 give 248 keys to fetch.
    const auto keyCount = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    const xcb_get_keyboard_mapping_cookie_t keysCookie =
        xcb_get_keyboard_mapping(connection, setup->min_keycode, keyCount);
    const xcb_get_modifier_mapping_cookie_t modifiersCookie = xcb_get_modifier_mapping(connection);

    xcb_generic_error_t *error = nullptr;
    auto keys = own(xcb_get_keyboard_mapping_reply(connection, keysCookie, &error), error);
    // Reset so that a missing second error is not taken for the first one, which has already been
    // freed.
    error = nullptr;
    auto modifiers =
        own(xcb_get_modifier_mapping_reply(connection, modifiersCookie, &error), error);

    // If this reply is missing, m_keysymsPerKeycode stays 0, which keycodeForKeysym and keyCarries
    // treat as "no mapping".
    if (keys) {
        const xcb_keysym_t *keysyms = xcb_get_keyboard_mapping_keysyms(keys.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(keys.get());
        mapping.m_minKeycode = setup->min_keycode;
        mapping.m_keysymsPerKeycode = keys->keysyms_per_keycode;
        // Stored row by row: key k's symbol in column c sits at k * m_keysymsPerKeycode + c.
        mapping.m_keysyms.assign(keysyms, keysyms + length);
    }
    if (modifiers) {
        const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int perModifier = modifiers->keycodes_per_modifier;
        const int length = xcb_get_modifier_mapping_keycodes_length(modifiers.get());
        // The reply lists the eight modifiers in mask-bit order, each with keycodes_per_modifier
        // slots. A zero keycode marks an unused slot, and the length check guards a short reply.
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier && modifier * perModifier + i < length; ++i) {
                if (const xcb_keycode_t keycode = keycodes[modifier * perModifier + i])
                    mapping.m_modifierKeys[modifier].push_back(keycode);
            }
        }
    }
    return mapping;
}

std::optional<xcb_keycode_t> KeyboardMappingX11::keycodeForKeysym(xcb_keysym_t keysym) const
{
    if (m_keysymsPerKeycode <= 0 || keysym == 0)
        return std::nullopt;
    // Integer division drops any incomplete trailing row.
    const int keyCount = int(m_keysyms.size()) / m_keysymsPerKeycode;
    // Scanning column by column means an unshifted (column 0) match on any key wins over a shifted
    // match. For example, with the keysym at key 20 in column 0 and at key 10 in column 1, the
    // result is min keycode + 20.
    for (int column = 0; column < m_keysymsPerKeycode; ++column) {
        for (int key = 0; key < keyCount; ++key) {
            if (m_keysyms[key * m_keysymsPerKeycode + column] == keysym)
                return xcb_keycode_t(m_minKeycode + key);
        }
    }
    return std::nullopt;
}

uint16_t KeyboardMappingX11::modifierMaskFor(std::initializer_list<xcb_keysym_t> keysyms) const
{
    for (int modifier = 0; modifier < 8; ++modifier) {
        const auto &keys = m_modifierKeys[modifier];
        if (std::any_of(keys.begin(), keys.end(),
                        [&](xcb_keycode_t key) { return keyCarries(key, keysyms); }))
            return uint16_t(1u << modifier);
    }
    return 0;
}

bool KeyboardMappingX11::keyCarries(xcb_keycode_t keycode,
                                    std::initializer_list<xcb_keysym_t> keysyms) const
{
    // Keycodes below the first mapped one, or an empty mapping, carry nothing.
    if (keycode < m_minKeycode || m_keysymsPerKeycode <= 0)
        return false;
    const size_t first = size_t(keycode - m_minKeycode) * size_t(m_keysymsPerKeycode);
    // Bounded by both the row's end and the vector's size, in case the table is shorter than the
    // keycode implies.
    for (size_t i = first; i < first + size_t(m_keysymsPerKeycode) && i < m_keysyms.size(); ++i) {
        if (std::find(keysyms.begin(), keysyms.end(), m_keysyms[i]) != keysyms.end())
            return true;
    }
    return false;
}
