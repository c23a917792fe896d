#pragma once

#include "hotkey/HotKeyBackend.h"

#include <map>

// System-wide hot keys through the Carbon Event Manager: one application-level handler for
// hot-key presses and one registration per combination under the signature 'GAUG'. The first
// combination gets id 1; one registered while another is still live gets the lowest free id,
// so the handler can tell them apart.
class HotKeyBackendMac final : public HotKeyBackend {
public:
    HotKeyBackendMac();
    ~HotKeyBackendMac() override;
    HotKeyBackendMac(const HotKeyBackendMac &) = delete;
    HotKeyBackendMac &operator=(const HotKeyBackendMac &) = delete;

    bool grab(HotKeyCombo combo) override;
    void ungrab(HotKeyCombo combo) override;

    // For the event handler: the hot key with this id was pressed.
    void pressed(quint32 id);

private:
    struct Registration {
        quint32 id = 0;
        void *ref = nullptr; // EventHotKeyRef
    };

    quint32 freeId() const;

    void *m_handler = nullptr; // EventHandlerRef
    std::map<HotKeyCombo, Registration> m_registrations;
};
