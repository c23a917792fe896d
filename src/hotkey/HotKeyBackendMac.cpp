/*
 * Grabs combinations through Carbon's RegisterEventHotKey, keeping one map entry per combination
 * with its id and ref. The constructor installs one application-level handler that receives this
 * backend as user data. The handler turns each hot-key-pressed event's id back into a combination
 * for notifyPressed. The destructor unregisters the remaining hot keys before removing the
 * handler.
 */
#include "hotkey/HotKeyBackendMac.h"

#include <Carbon/Carbon.h>
#include <algorithm>

namespace {

constexpr OSType HotKeySignature = 0x47415547; // 'GAUG'
constexpr quint32 FirstHotKeyId = 1;

OSStatus handleHotKeyEvent(EventHandlerCallRef, EventRef event, void *userData)
{
    // With no backend to route to, the event is consumed without action.
    if (!userData)
        return noErr;
    EventHotKeyID hotKeyId{};
    const OSStatus status = GetEventParameter(event, kEventParamDirectObject, typeEventHotKeyID,
                                              nullptr, sizeof(hotKeyId), nullptr, &hotKeyId);
    // Hot keys registered by other code in this process are theirs to handle.
    if (status != noErr || hotKeyId.signature != HotKeySignature)
        return eventNotHandledErr;
    // pressed matches the id against the live registrations.
    static_cast<HotKeyBackendMac *>(userData)->pressed(hotKeyId.id);
    return noErr;
}

} // namespace

HotKeyBackendMac::HotKeyBackendMac()
{
    // Being static, the UPP is created once per process and shared by every backend instance.
    static const EventHandlerUPP handlerProc = NewEventHandlerUPP(handleHotKeyEvent);
    const EventTypeSpec pressedSpec{kEventClassKeyboard, kEventHotKeyPressed};
    EventHandlerRef handler = nullptr;
    // m_handler is set only when installation succeeds, so the destructor removes only a handler
    // that exists.
    if (InstallEventHandler(GetApplicationEventTarget(), handlerProc, 1, &pressedSpec, this,
                            &handler) == noErr &&
        handler)
        m_handler = handler;
}

HotKeyBackendMac::~HotKeyBackendMac()
{
    for (const auto &[combo, registration] : m_registrations)
        UnregisterEventHotKey(static_cast<EventHotKeyRef>(registration.ref));
    m_registrations.clear();
    if (m_handler)
        RemoveEventHandler(static_cast<EventHandlerRef>(m_handler));
}

bool HotKeyBackendMac::grab(HotKeyCombo combo)
{
    // Grabbing an already held combination again reports success and changes nothing.
    if (m_registrations.count(combo))
        return true;
    // Ids can be reused after ungrab: grabbing A gives 1 and B gives 2; after A is ungrabbed,
    // grabbing C gives 1.
    const quint32 id = freeId();
    const EventHotKeyID hotKeyId{HotKeySignature, id};
    EventHotKeyRef ref = nullptr;
    const OSStatus status = RegisterEventHotKey(combo.keyCode, combo.modifiers, hotKeyId,
                                                GetApplicationEventTarget(), 0, &ref);
    // Nothing is stored on refusal, so the id stays free.
    if (status != noErr || !ref)
        return false;
    m_registrations[combo] = Registration{id, ref};
    return true;
}

void HotKeyBackendMac::ungrab(HotKeyCombo combo)
{
    auto entry = m_registrations.find(combo);
    // Ungrabbing a combination that is not held does nothing.
    if (entry == m_registrations.end())
        return;
    UnregisterEventHotKey(static_cast<EventHotKeyRef>(entry->second.ref));
    m_registrations.erase(entry);
}

void HotKeyBackendMac::pressed(quint32 id)
{
    // Ids are unique among live registrations, so the first match is the only one, and an id no
    // longer registered is ignored.
    for (const auto &[combo, registration] : m_registrations) {
        if (registration.id == id) {
            notifyPressed(combo);
            return;
        }
    }
}

quint32 HotKeyBackendMac::freeId() const
{
    // With n live registrations at most n ids are taken, so the search ends by n + 1.
    for (quint32 id = FirstHotKeyId;; ++id) {
        const bool taken = std::any_of(m_registrations.begin(), m_registrations.end(),
                                       [id](const auto &entry) { return entry.second.id == id; });
        if (!taken)
            return id;
    }
}
