#pragma once

#include <QtGlobal>
#include <compare>
#include <functional>
#include <memory>

// A key combination as the system is asked for it: the persisted (macOS virtual) key code and a
// Carbon modifier mask holding only control, option, shift and command.
struct HotKeyCombo {
    quint32 keyCode = 0;
    quint32 modifiers = 0;

    auto operator<=>(const HotKeyCombo &) const = default;
};

// The desktop's system-wide key grab. One combination is grabbed at most once; sharing it among
// several owners is the registry's business, not the backend's.
class HotKeyBackend {
public:
    virtual ~HotKeyBackend() = default;

    // Asks the system for the combination. False when the system refuses it (another program
    // holds it) or the combination cannot be expressed on this desktop.
    virtual bool grab(HotKeyCombo combo) = 0;
    // Gives a grabbed combination back.
    virtual void ungrab(HotKeyCombo combo) = 0;

    // Called on the main thread once per press of a grabbed combination (auto-repeat excluded).
    void setPressHandler(std::function<void(HotKeyCombo)> handler)
    {
        m_pressed = std::move(handler);
    }

    // Called with true when the desktop's "hold to measure" shortcut goes down and with false
    // when it comes up. Only the desktop portal's shortcuts report their release; elsewhere the
    // handler is never called and the modifier chord is read directly.
    void setHoldHandler(std::function<void(bool)> handler)
    {
        m_held = std::move(handler);
        holdWanted(bool(m_held));
    }

    // True where the desktop may keep presses from this backend while another program's window
    // has the focus: an X grab made through XWayland in a Wayland session.
    virtual bool mayMissPresses() const { return false; }

    // The backend of the running platform: the desktop portal's global shortcuts in a Wayland
    // session whose bus offers them, else X11 on Qt's xcb platform, Carbon on macOS, and one that
    // refuses every combination elsewhere (offscreen, Wayland without XWayland).
    static std::unique_ptr<HotKeyBackend> create();

protected:
    void notifyPressed(HotKeyCombo combo)
    {
        if (m_pressed)
            m_pressed(combo);
    }
    void notifyHeld(bool held)
    {
        if (m_held)
            m_held(held);
    }
    // A backend that can report a held shortcut offers one while someone listens.
    virtual void holdWanted(bool) {}

private:
    std::function<void(HotKeyCombo)> m_pressed;
    std::function<void(bool)> m_held;
};
