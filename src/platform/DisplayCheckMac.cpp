#include "DisplayCheck.h"

#include <CoreFoundation/CoreFoundation.h>
#include <CoreGraphics/CoreGraphics.h>
#include <memory>
#include <type_traits>

QString DisplayCheck::problem()
{
    // Without a window server session (a login over ssh, a launch daemon) there is nothing to
    // draw on and the menu bar cannot take a status item.
    const std::unique_ptr<std::remove_pointer_t<CFDictionaryRef>, decltype(&CFRelease)> session(
        CGSessionCopyCurrentDictionary(), &CFRelease);
    if (!session)
        return QStringLiteral("no window server session to show on (log in at the Mac itself)");
    return {};
}
