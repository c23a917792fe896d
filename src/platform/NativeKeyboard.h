#pragma once

#include <optional>

class QKeyEvent;

// The persisted key code of a key event, read from the event's native data where the running
// platform provides it (the key's unshifted symbol on X11, the virtual key code on macOS).
// Empty for synthetic events and on other platforms.
namespace NativeKeyboard {
std::optional<int> keyCodeFor(const QKeyEvent &event);
} // namespace NativeKeyboard
