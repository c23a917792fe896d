#include "platform/NativeKeyboard.h"

#include "platform/KeyTable.h"
#include "platform/X11Connection.h"

#include <QKeyEvent>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {
constexpr quint32 MinKeycode = 8;
constexpr quint32 MaxKeycode = 255;
} // namespace

std::optional<int> NativeKeyboard::keyCodeFor(const QKeyEvent &event)
{
    xcb_connection_t *connection = X11Connection::connection();
    const quint32 keycode = event.nativeScanCode();
    if (!connection || keycode < MinKeycode || keycode > MaxKeycode)
        return std::nullopt;

    // Qt reports the symbol of the shift level in use (Shift+1 gives "!"); the key itself is
    // named by its first symbol, the one it types without modifiers.
    const auto cookie = xcb_get_keyboard_mapping(connection, xcb_keycode_t(keycode), 1);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->keysyms_per_keycode == 0)
        return std::nullopt;
    if (xcb_get_keyboard_mapping_keysyms_length(reply.get()) < 1)
        return std::nullopt;
    const xcb_keysym_t base = xcb_get_keyboard_mapping_keysyms(reply.get())[0];
    return KeyTable::keyCodeForKeysym(base);
}
