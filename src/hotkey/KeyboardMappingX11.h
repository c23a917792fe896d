#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

// A snapshot of the X server's keyboard and modifier mappings: enough to turn a keysym and a
// set of modifiers into what a key grab needs.
class KeyboardMappingX11 {
public:
    // Two round trips. An unreadable mapping gives one that finds nothing.
    static KeyboardMappingX11 read(xcb_connection_t *connection);

    // The key that types the keysym, preferring the key whose unshifted symbol it is.
    std::optional<xcb_keycode_t> keycodeForKeysym(xcb_keysym_t keysym) const;
    // The modifier bit (ShiftMask .. Mod5Mask) of the first modifier holding a key that carries
    // one of the keysyms; 0 if none does.
    uint16_t modifierMaskFor(std::initializer_list<xcb_keysym_t> keysyms) const;

private:
    bool keyCarries(xcb_keycode_t keycode, std::initializer_list<xcb_keysym_t> keysyms) const;

    xcb_keycode_t m_minKeycode = 0;
    int m_keysymsPerKeycode = 0;
    std::vector<xcb_keysym_t> m_keysyms;
    std::array<std::vector<xcb_keycode_t>, 8> m_modifierKeys;
};
