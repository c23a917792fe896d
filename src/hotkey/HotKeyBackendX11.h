#pragma once

#include "hotkey/HotKeyBackend.h"

#include <QAbstractNativeEventFilter>
#include <map>
#include <optional>
#include <xcb/xcb.h>

class KeyboardMappingX11;

// System-wide hot keys on X11: passive key grabs on the root window through Qt's own
// connection, each for the chord alone and with Caps Lock and Num Lock, so the locks never
// silence it. A combination counts as grabbed when any of those variants is granted; the ones
// another program holds stay with it. Presses are picked out of Qt's event stream by a native event
// filter; grabs follow keyboard mapping changes. Use one instance per process: X grabs belong to
// the connection, not to this object.
class HotKeyBackendX11 final : public HotKeyBackend, private QAbstractNativeEventFilter {
public:
    // Null unless the application runs on Qt's xcb platform.
    static std::unique_ptr<HotKeyBackendX11> create();

    HotKeyBackendX11(xcb_connection_t *connection, xcb_window_t root);
    ~HotKeyBackendX11() override;

    bool grab(HotKeyCombo combo) override;
    void ungrab(HotKeyCombo combo) override;
    // Through XWayland the grab sees keys only while an X window has the focus.
    bool mayMissPresses() const override;

private:
    // One combination as the server knows it.
    struct KeyGrab {
        xcb_keycode_t keycode = 0;
        uint16_t modifiers = 0;
        // Lock and Num Lock bits: grabbed in every variant, ignored when matching presses.
        uint16_t ignoredLocks = 0;
        bool active = false;
        // Auto-repeat filtering: held since the last press, and the time of the last release.
        bool down = false;
        std::optional<xcb_timestamp_t> lastRelease;

        bool sameKey(const KeyGrab &other) const
        {
            return keycode == other.keycode && modifiers == other.modifiers &&
                   ignoredLocks == other.ignoredLocks;
        }
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    bool handleKey(const xcb_key_press_event_t &event, bool press);
    void remap();

    std::optional<KeyGrab> resolve(HotKeyCombo combo, const KeyboardMappingX11 &mapping) const;
    bool requestGrab(const KeyGrab &grab, HotKeyCombo owner);
    void releaseGrab(const KeyGrab &grab, HotKeyCombo owner);
    bool heldByOther(const KeyGrab &grab, HotKeyCombo owner) const;

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    uint8_t m_xkbFirstEvent = 0;
    std::map<HotKeyCombo, KeyGrab> m_grabs;
};
