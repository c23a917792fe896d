#include "platform/NativeKeyboard.h"

#include <QKeyEvent>

std::optional<int> NativeKeyboard::keyCodeFor(const QKeyEvent &event)
{
    // Qt on macOS reports a scan code of 0 only for synthetic events; for real ones the virtual
    // key is the system's own key code, which is what the program persists.
    if (event.nativeScanCode() == 0)
        return std::nullopt;
    return int(event.nativeVirtualKey());
}
