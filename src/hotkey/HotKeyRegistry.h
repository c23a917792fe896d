#pragma once

#include "hotkey/HotKeyBackend.h"

#include <functional>
#include <memory>

class Scheduler;

// Shares the system's hot-key grabs among HotKey objects. A combination is grabbed when its first
// HotKey appears and given back when its last one goes, so a HotKey made for the combination that
// an older HotKey still holds (the older one released right after) keeps exactly one working
// registration. A press runs the action of the newest live HotKey of that combination only, and
// always on a later turn of the event loop.
//
// Create one registry per process and destroy it before the application object; HotKeys that
// outlive it simply stop working.
class HotKeyRegistry {
public:
    HotKeyRegistry(std::unique_ptr<HotKeyBackend> backend, Scheduler &scheduler);
    ~HotKeyRegistry();
    HotKeyRegistry(const HotKeyRegistry &) = delete;
    HotKeyRegistry &operator=(const HotKeyRegistry &) = delete;

    // Gives every grabbed combination back to the desktop until the returned handle is dropped,
    // so that a shortcut recorder receives the keys of the current shortcut too. Registrations
    // made meanwhile are grabbed when the last suspension ends.
    std::shared_ptr<void> suspend();

    // The desktop's "hold to measure" shortcut going down (true) and up (false), where the
    // desktop has one (see HotKeyBackend::setHoldHandler).
    void setHoldHandler(std::function<void(bool)> handler);

    // The desktop may keep presses away while another program's window has the focus.
    bool mayMissPresses() const;

    // One HotKey's hold on a combination; dropping the last owner ends it.
    class Registration;

private:
    friend class HotKey;
    struct State;

    // Null when the combination is refused.
    std::shared_ptr<Registration> add(HotKeyCombo combo, std::function<void()> action);

    std::shared_ptr<State> m_state;
};
