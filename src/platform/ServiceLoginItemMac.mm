#include "platform/ServiceLoginItemMac.h"

#include <Foundation/Foundation.h>
#include <ServiceManagement/ServiceManagement.h>

// The first of these runs while the settings are loaded, before the event loop and its
// autorelease pool exist: each call brings its own pool.

bool ServiceLoginItem::isEnabled() const
{
    if (@available(macOS 13, *)) {
        @autoreleasepool {
            // A registration that waits for the user's approval does not launch anything yet.
            return SMAppService.mainAppService.status == SMAppServiceStatusEnabled;
        }
    }
    return false;
}

bool ServiceLoginItem::requiresApproval() const
{
    if (@available(macOS 13, *)) {
        @autoreleasepool {
            return SMAppService.mainAppService.status == SMAppServiceStatusRequiresApproval;
        }
    }
    return false;
}

bool ServiceLoginItem::registerItem()
{
    if (!unavailableReason().isEmpty())
        return false;
    if (@available(macOS 13, *)) {
        @autoreleasepool {
            NSError *error = nil;
            return [SMAppService.mainAppService registerAndReturnError:&error];
        }
    }
    return false;
}

bool ServiceLoginItem::unregisterItem()
{
    if (!unavailableReason().isEmpty())
        return false;
    if (@available(macOS 13, *)) {
        @autoreleasepool {
            NSError *error = nil;
            return [SMAppService.mainAppService unregisterAndReturnError:&error];
        }
    }
    return false;
}

QString ServiceLoginItem::unavailableReason() const
{
    if (@available(macOS 13, *)) {
        @autoreleasepool {
            if (NSBundle.mainBundle.bundleIdentifier.length == 0)
                return QStringLiteral("Only available when Linnaro runs from its app bundle.");
        }
        return {};
    }
    return QStringLiteral("Needs macOS 13 or later.");
}
