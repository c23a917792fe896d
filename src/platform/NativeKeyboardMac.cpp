#include "platform/NativeKeyboard.h"

#include <QKeyEvent>

std::optional<int> NativeKeyboard::keyCodeFor(const QKeyEvent &event)
{
    // For a real key event Qt passes the system's virtual key code, which is what the program
    // persists. Synthetic events carry no native data at all; real ones carry a scan code of 1
    // (older Qt) or the event's raw modifier flags. Key code 0 is the A key, so the virtual key
    // alone cannot tell them apart; an event taken for synthetic falls back to the key table.
    if (event.nativeScanCode() == 0 && event.nativeVirtualKey() == 0 &&
        event.nativeModifiers() == 0)
        return std::nullopt;
    return int(event.nativeVirtualKey());
}
