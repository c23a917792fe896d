#pragma once

#include "hotkey/HotKeyRegistry.h"

#include <QtGlobal>
#include <functional>
#include <memory>

// A system-wide keyboard shortcut: runs its action for each press, whichever application is in
// front. Constructing it registers the shortcut, destroying it ends the registration; there is
// no other way to change it. The action always runs on a later turn of the event loop, so it may
// destroy or replace this very HotKey.
//
// A refused registration is silent: presses do nothing. That covers a combination another
// program holds, a desktop without a system-wide grab, a key code or mask outside 0..4294967295
// (possible only from a damaged preference), and a mask without control, option, shift or
// command, which would take a plain key away from every program.
class HotKey {
public:
    HotKey(HotKeyRegistry &registry, qint64 keyCode, qint64 carbonModifiers,
           std::function<void()> action);
    ~HotKey();
    HotKey(const HotKey &) = delete;
    HotKey &operator=(const HotKey &) = delete;

    bool isRegistered() const { return m_registration != nullptr; }

private:
    std::shared_ptr<HotKeyRegistry::Registration> m_registration;
};
