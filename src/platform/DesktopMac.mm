#include "platform/DesktopMac.h"

#include "platform/ModifierFlags.h"
#include "platform/ScreenCoordinates.h"

#include <AppKit/AppKit.h>

PointerState DesktopMac::pointerState() const
{
    @autoreleasepool {
        // Screen coordinates start at the bottom-left of the first screen, the one with the menu
        // bar, whose height turns them into Qt's top-left ones.
        NSScreen *primary = NSScreen.screens.firstObject;
        const qreal primaryHeight = primary ? primary.frame.size.height : 0;
        const NSPoint location = NSEvent.mouseLocation;
        const QPointF position =
            ScreenCoordinates::topLeftFromBottomLeft({location.x, location.y}, primaryHeight);
        // AppKit's flag bits are the program's own; only the four chord modifiers count.
        const quint64 flags = quint64(NSEvent.modifierFlags) & ModifierFlags::ChordMask;
        return {position, flags};
    }
}

void DesktopMac::activateApplication()
{
    if (@available(macOS 14, *))
        [NSApp activate];
    else
        [NSApp activateIgnoringOtherApps:YES];
}
