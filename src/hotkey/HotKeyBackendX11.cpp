/*
 * Sets passive X key grabs on the root window through Qt's xcb connection and reports presses from
 * Qt's native event stream. grab resolves a combination against the current keyboard mapping into
 * a KeyGrab. It requests one server grab for each Caps Lock and Num Lock variant and records the
 * result in m_grabs; ungrab and the destructor release it. Combinations that resolve to the same
 * key share the server grab, so every release checks heldByOther first. remap re-resolves every
 * entry on mapping and XKB notifications, and handleKey filters auto-repeat from key events on the
 * root before notifying.
 */
#include "hotkey/HotKeyBackendX11.h"

#include "hotkey/KeyboardMappingX11.h"
#include "platform/DesktopSession.h"
#include "platform/KeyTable.h"
#include "platform/ModifierFlags.h"
#include "platform/X11Connection.h"

#include <QCoreApplication>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Keysyms of the modifier keys whose bits vary between keyboard maps.
constexpr xcb_keysym_t XkNumLock = 0xff7f;
constexpr xcb_keysym_t XkAltL = 0xffe9;
constexpr xcb_keysym_t XkAltR = 0xffea;
constexpr xcb_keysym_t XkSuperL = 0xffeb;
constexpr xcb_keysym_t XkSuperR = 0xffec;

// Shift, Lock, Control and Mod1..Mod5; pointer buttons are not part of a chord.
constexpr uint16_t KeyModifierBits = 0xff;

// XKB notifications that mean key symbols moved (Qt takes XKB events, so the server sends it
// those instead of the core MappingNotify).
constexpr char XkbExtensionName[] = "XKEYBOARD";
constexpr uint8_t XkbNewKeyboardNotify = 0;
constexpr uint8_t XkbMapNotify = 1;

// Returns the XKB base event code, or 0 when the extension is absent or the query fails.
// nativeEventFilter treats 0 as no XKB. This costs one blocking round trip.
uint8_t xkbFirstEvent(xcb_connection_t *connection)
{
    const xcb_query_extension_cookie_t cookie =
        xcb_query_extension(connection, uint16_t(std::strlen(XkbExtensionName)), XkbExtensionName);
    xcb_generic_error_t *error = nullptr;
    const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection, cookie, &error), &std::free);
    std::free(error);
    return reply && reply->present ? reply->first_event : 0;
}

// The lock combinations grabbed next to the chord itself: none, each lock, both.
std::vector<uint16_t> lockVariants(uint16_t locks)
{
    // Each lock bit doubles the list. Example: locks 0x02 and 0x10 give {0, 0x02, 0x10, 0x12}; no
    // locks give {0}, the chord alone.
    std::vector<uint16_t> variants{0};
    for (uint16_t bit = 1; bit <= KeyModifierBits; bit <<= 1) {
        if (!(locks & bit))
            continue;
        const size_t count = variants.size();
        for (size_t i = 0; i < count; ++i)
            variants.push_back(variants[i] | bit);
    }
    return variants;
}

} // namespace

std::unique_ptr<HotKeyBackendX11> HotKeyBackendX11::create()
{
    xcb_connection_t *connection = X11Connection::connection();
    const xcb_window_t root = X11Connection::rootWindow();
    if (!connection || !root)
        return nullptr;
    return std::make_unique<HotKeyBackendX11>(connection, root);
}

HotKeyBackendX11::HotKeyBackendX11(xcb_connection_t *connection, xcb_window_t root)
    : m_connection(connection)
    , m_root(root)
    , m_xkbFirstEvent(xkbFirstEvent(connection))
{
    // From here on every native event passes through nativeEventFilter.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HotKeyBackendX11::~HotKeyBackendX11()
{
    // Qt's connection lives as long as the application object; after that the server has
    // already dropped every grab with the connection.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeNativeEventFilter(this);
    // Only active entries are released; inactive ones hold nothing on the server.
    for (const auto &[combo, grab] : m_grabs) {
        if (grab.active)
            releaseGrab(grab, combo);
    }
}

bool HotKeyBackendX11::grab(HotKeyCombo combo)
{
    // A repeated grab returns the existing entry's state without asking the server again. That
    // state may be false if a mapping change left the entry unresolved.
    if (auto existing = m_grabs.find(combo); existing != m_grabs.end())
        return existing->second.active;
    std::optional<KeyGrab> target = resolve(combo, KeyboardMappingX11::read(m_connection));
    // Nothing is stored on failure, so a later grab of the same combination tries again.
    if (!target || !requestGrab(*target, combo))
        return false;
    target->active = true;
    m_grabs.emplace(combo, *target);
    return true;
}

void HotKeyBackendX11::ungrab(HotKeyCombo combo)
{
    auto entry = m_grabs.find(combo);
    if (entry == m_grabs.end())
        return;
    // Copied because the map entry is erased before the release uses it.
    const KeyGrab grab = entry->second;
    m_grabs.erase(entry);
    if (grab.active)
        releaseGrab(grab, combo);
}

bool HotKeyBackendX11::mayMissPresses() const
{
    return DesktopSession::isWayland();
}

std::optional<HotKeyBackendX11::KeyGrab>
HotKeyBackendX11::resolve(HotKeyCombo combo, const KeyboardMappingX11 &mapping) const
{
    if (combo.keyCode > quint32(INT_MAX))
        return std::nullopt;
    const std::optional<quint32> keysym = KeyTable::keysymForKeyCode(int(combo.keyCode));
    if (!keysym)
        return std::nullopt;
    const std::optional<xcb_keycode_t> keycode = mapping.keycodeForKeysym(*keysym);
    if (!keycode)
        return std::nullopt;

    // These masks come from the modifier map; 0 means no modifier bit carries those keys.
    uint16_t alt = mapping.modifierMaskFor({XkAltL, XkAltR});
    uint16_t super = mapping.modifierMaskFor({XkSuperL, XkSuperR});
    const uint16_t numLock = mapping.modifierMaskFor({XkNumLock});

    KeyGrab grab;
    grab.keycode = *keycode;
    if (combo.modifiers & CarbonModifiers::Control)
        grab.modifiers |= XCB_MOD_MASK_CONTROL;
    // Option falls back to Mod1, and Command to Mod4, when the map has no Alt or Super.
    if (combo.modifiers & CarbonModifiers::Option)
        grab.modifiers |= alt ? alt : uint16_t(XCB_MOD_MASK_1);
    if (combo.modifiers & CarbonModifiers::Shift)
        grab.modifiers |= XCB_MOD_MASK_SHIFT;
    if (combo.modifiers & CarbonModifiers::Command)
        grab.modifiers |= super ? super : uint16_t(XCB_MOD_MASK_4);
    // Example: Control+Option with Alt on Mod1 gives modifiers 0x0c, and with Num Lock on 0x10,
    // ignoredLocks is 0x12. A lock bit that is also part of the chord is not ignored.
    grab.ignoredLocks = uint16_t((XCB_MOD_MASK_LOCK | numLock) & ~grab.modifiers);
    return grab;
}

bool HotKeyBackendX11::heldByOther(const KeyGrab &grab, HotKeyCombo owner) const
{
    for (const auto &[combo, other] : m_grabs) {
        if (combo != owner && other.active && other.sameKey(grab))
            return true;
    }
    return false;
}

bool HotKeyBackendX11::requestGrab(const KeyGrab &grab, HotKeyCombo owner)
{
    // Two combinations that land on the same key share one server grab.
    if (heldByOther(grab, owner))
        return true;

    // Every variant is sent before any answer is checked, so the requests go out together ahead of
    // the first wait.
    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t locks : lockVariants(grab.ignoredLocks)) {
        cookies.push_back(xcb_grab_key_checked(m_connection, 0, m_root, grab.modifiers | locks,
                                               grab.keycode, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    }
    // BadAccess means another program holds that variant; checked, it never reaches Qt's
    // handler. The variants granted are kept: a program holding only the Num Lock form of the
    // chord must not cost this one the plain chord.
    bool anyGranted = false;
    for (xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie))
            std::free(error);
        else
            anyGranted = true;
    }
    // False only when the server refused every variant.
    return anyGranted;
}

void HotKeyBackendX11::releaseGrab(const KeyGrab &grab, HotKeyCombo owner)
{
    // Another combination still uses this server grab, so it stays.
    if (heldByOther(grab, owner))
        return;
    // Ungrabbing touches only this client's grabs, so variants another program holds are safe.
    for (uint16_t locks : lockVariants(grab.ignoredLocks)) {
        const xcb_void_cookie_t cookie =
            xcb_ungrab_key_checked(m_connection, grab.keycode, m_root, grab.modifiers | locks);
        // Checked and then discarded, so a failed ungrab never reaches Qt's error handler. The
        // flush sends the requests, since no reply is awaited.
        xcb_discard_reply(m_connection, cookie.sequence);
    }
    xcb_flush(m_connection);
}

void HotKeyBackendX11::remap()
{
    const KeyboardMappingX11 mapping = KeyboardMappingX11::read(m_connection);
    // Entries stay in m_grabs even when they can no longer be resolved or granted, so a later
    // mapping change can bring them back.
    for (auto &[combo, grab] : m_grabs) {
        const std::optional<KeyGrab> target = resolve(combo, mapping);
        // An active grab that still resolves to the same key is left alone and keeps its repeat
        // state.
        if (grab.active && target && target->sameKey(grab))
            continue;
        if (grab.active) {
            // Marked inactive before the release, so entries handled later in this loop do not
            // count it as holding the key.
            grab.active = false;
            releaseGrab(grab, combo);
        }
        // An unresolvable combination becomes an empty, inactive KeyGrab. Any replacement also
        // starts with cleared repeat state.
        grab = target.value_or(KeyGrab{});
        grab.active = target && requestGrab(grab, combo);
    }
}

bool HotKeyBackendX11::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // With no grabs nothing is examined, and only xcb events are handled.
    if (m_grabs.empty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client, so it is masked off.
    const uint8_t type = event->response_type & 0x7f;
    switch (type) {
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        // Returning true consumes a key event that matched a grab, so Qt does not deliver it
        // further.
        return handleKey(*reinterpret_cast<const xcb_key_press_event_t *>(event),
                         type == XCB_KEY_PRESS);
    case XCB_MAPPING_NOTIFY:
        // Pointer mapping changes move no keys. Mapping events are never consumed.
        if (reinterpret_cast<const xcb_mapping_notify_event_t *>(event)->request !=
            XCB_MAPPING_POINTER)
            remap();
        return false;
    default:
        if (m_xkbFirstEvent != 0 && type == m_xkbFirstEvent) {
            // Byte 1 of an XKB event holds its XKB subtype.
            const uint8_t xkbType = reinterpret_cast<const uint8_t *>(event)[1];
            if (xkbType == XkbNewKeyboardNotify || xkbType == XkbMapNotify)
                remap();
        }
        return false;
    }
}

bool HotKeyBackendX11::handleKey(const xcb_key_press_event_t &event, bool press)
{
    // Only events reported for the root window come from these grabs.
    if (event.event != m_root)
        return false;
    bool ours = false;
    std::vector<HotKeyCombo> pressed;
    for (auto &[combo, grab] : m_grabs) {
        if (!grab.active || grab.keycode != event.detail)
            continue;
        if (press) {
            // The state, minus the ignored locks, must equal the chord exactly. For a Control
            // chord, Control+Shift does not match, while Control with Caps Lock does.
            if ((event.state & KeyModifierBits & ~grab.ignoredLocks) != grab.modifiers)
                continue;
            ours = true;
            // Held keys repeat as presses alone, or as release-press pairs sharing a time.
            const bool repeat = grab.down || grab.lastRelease == event.time;
            grab.down = true;
            if (!repeat)
                pressed.push_back(combo);
        } else if (grab.down) {
            ours = true;
            grab.down = false;
            grab.lastRelease = event.time;
        }
    }
    // Notified after the loop, so a handler that changes m_grabs does not disturb the iteration.
    for (HotKeyCombo combo : pressed)
        notifyPressed(combo);
    return ours;
}
