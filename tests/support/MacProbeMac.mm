#include "MacProbe.h"

#include <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <Carbon/Carbon.h>

namespace {
constexpr OSType ProbeSignature = 0x50524f42; // 'PROB'

// Posts one mouse event through the HID tap, as the hardware's own would arrive.
void postMouse(CGEventType type, CGPoint point)
{
    CGEventRef event = CGEventCreateMouseEvent(nullptr, type, point, kCGMouseButtonLeft);
    if (!event)
        return;
    CGEventPost(kCGHIDEventTap, event);
    CFRelease(event);
}

NSStatusBarButton *findStatusBarButton(NSView *view)
{
    if ([view isKindOfClass:[NSStatusBarButton class]])
        return static_cast<NSStatusBarButton *>(view);
    for (NSView *child in view.subviews) {
        if (NSStatusBarButton *button = findStatusBarButton(child))
            return button;
    }
    return nil;
}
} // namespace

namespace MacProbe {

bool applicationIsActive()
{
    return [NSApp isActive];
}

void deactivateApplication()
{
    [NSApp deactivate];
}

int activationPolicy()
{
    return int(NSApp.activationPolicy);
}

QPointF mouseLocation()
{
    const NSPoint location = NSEvent.mouseLocation;
    const CGFloat mainHeight = CGDisplayBounds(CGMainDisplayID()).size.height;
    return {location.x, mainHeight - location.y};
}

quint64 modifierFlags()
{
    return quint64(NSEvent.modifierFlags);
}

void warpPointer(QPointF global)
{
    CGWarpMouseCursorPosition(CGPointMake(global.x(), global.y()));
}

bool mayPostEvents()
{
    return CGPreflightPostEventAccess();
}

void postClick(QPointF global)
{
    const CGPoint point = CGPointMake(global.x(), global.y());
    postMouse(kCGEventLeftMouseDown, point);
    postMouse(kCGEventLeftMouseUp, point);
}

void postModifierFlags(quint64 flags)
{
    CGEventRef event = CGEventCreate(nullptr);
    if (!event)
        return;
    CGEventSetType(event, kCGEventFlagsChanged);
    CGEventSetFlags(event, CGEventFlags(flags));
    CGEventPost(kCGHIDEventTap, event);
    CFRelease(event);
}

int hotKeyRegistrationStatus(quint32 keyCode, quint32 carbonModifiers)
{
    EventHotKeyRef ref = nullptr;
    const OSStatus status =
        RegisterEventHotKey(keyCode, carbonModifiers, EventHotKeyID{ProbeSignature, 1},
                            GetApplicationEventTarget(), 0, &ref);
    if (status == noErr && ref)
        UnregisterEventHotKey(ref);
    return int(status);
}

qint64 dockLevel()
{
    return CGWindowLevelForKey(kCGDockWindowLevelKey);
}

StatusItem statusItem()
{
    @autoreleasepool {
        StatusItem item;
        for (NSWindow *window in NSApp.windows) {
            NSStatusBarButton *button = findStatusBarButton(window.contentView);
            if (!button)
                continue;
            item.found = true;
            item.hasImage = button.image != nil;
            item.templateImage = [button.image isTemplate];
            break;
        }
        return item;
    }
}

} // namespace MacProbe
