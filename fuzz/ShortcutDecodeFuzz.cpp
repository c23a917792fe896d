// The stored shortcut's decoder: any bytes give a shortcut within the documented ranges or none,
// and a decoded shortcut survives being stored again.
#include "store/ToggleShortcut.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    constexpr qint64 Largest = 4294967295;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ToggleShortcut> shortcut = ToggleShortcut::fromJson(bytes);
    if (!shortcut)
        return 0;
    if (shortcut->keyCode < 0 || shortcut->keyCode > Largest || shortcut->carbonModifiers < 0 ||
        shortcut->carbonModifiers > Largest)
        std::abort();
    if (ToggleShortcut::fromJson(shortcut->toJson()) != shortcut)
        std::abort();
    (void)shortcut->symbols();
    return 0;
}
