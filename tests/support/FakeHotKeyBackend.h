#pragma once

#include "hotkey/HotKeyBackend.h"

#include <set>
#include <vector>

// A system key grab that records what it is asked; tests refuse combinations and press them.
class FakeHotKeyBackend final : public HotKeyBackend {
public:
    bool grab(HotKeyCombo combo) override
    {
        grabCalls.push_back(combo);
        if (refused.count(combo))
            return false;
        grabbed.insert(combo);
        return true;
    }
    void ungrab(HotKeyCombo combo) override
    {
        ungrabCalls.push_back(combo);
        grabbed.erase(combo);
    }

    // Presses the combination; like a real desktop, only a grabbed one reaches the program.
    void press(HotKeyCombo combo)
    {
        if (grabbed.count(combo))
            notifyPressed(combo);
    }

    std::set<HotKeyCombo> refused;
    std::set<HotKeyCombo> grabbed;
    std::vector<HotKeyCombo> grabCalls;
    std::vector<HotKeyCombo> ungrabCalls;
};
