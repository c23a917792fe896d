/*
 * Turns a stored key code and Carbon modifier mask into a HotKeyCombo and registers it with the
 * registry for the object's lifetime. Invalid input leaves it unregistered. The registration is
 * held in a shared_ptr that the defaulted destructor releases.
 */
#include "hotkey/HotKey.h"

#include "platform/ModifierFlags.h"

#include <optional>

namespace {

constexpr qint64 MaxSystemValue = 0xFFFFFFFFLL;
constexpr qint64 ChordModifiers = CarbonModifiers::Control | CarbonModifiers::Option |
                                  CarbonModifiers::Shift | CarbonModifiers::Command;

std::optional<HotKeyCombo> comboFor(qint64 keyCode, qint64 carbonModifiers)
{
    // Both values must fit in quint32 before they are narrowed below.
    if (keyCode < 0 || keyCode > MaxSystemValue || carbonModifiers < 0 ||
        carbonModifiers > MaxSystemValue)
        return std::nullopt;
    // Drops every bit other than the four chord modifiers, so Control|Command with another flag
    // keeps just Control|Command.
    const qint64 modifiers = carbonModifiers & ChordModifiers;
    if (modifiers == 0)
        return std::nullopt;
    return HotKeyCombo{quint32(keyCode), quint32(modifiers)};
}

} // namespace

HotKey::HotKey(HotKeyRegistry &registry, qint64 keyCode, qint64 carbonModifiers,
               std::function<void()> action)
{
    if (std::optional<HotKeyCombo> combo = comboFor(keyCode, carbonModifiers))
        m_registration = registry.add(*combo, std::move(action));
}

HotKey::~HotKey() = default;
