#pragma once

#include "hotkey/HotKeyBackend.h"

// For desktops without a system-wide key grab: every combination is refused, quietly.
class NullHotKeyBackend final : public HotKeyBackend {
public:
    bool grab(HotKeyCombo) override { return false; }
    void ungrab(HotKeyCombo) override {}
};
