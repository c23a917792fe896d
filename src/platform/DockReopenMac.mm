#include "platform/DockReopen.h"

#include <AppKit/AppKit.h>
#include <CoreServices/CoreServices.h>

// Answers the reopen Apple event, which AppKit would otherwise turn into the application
// delegate's applicationShouldHandleReopen:hasVisibleWindows:. That delegate is Qt's own and
// only reports an activation; installing a handler for the event through the documented
// NSAppleEventManager replaces AppKit's and leaves Qt's delegate alone.
@interface LinnaroReopenHandler : NSObject {
@public
    std::function<void()> onReopen;
}
- (void)handleReopen:(NSAppleEventDescriptor *)event
      withReplyEvent:(NSAppleEventDescriptor *)replyEvent;
@end

@implementation LinnaroReopenHandler
- (void)handleReopen:(NSAppleEventDescriptor *)event
      withReplyEvent:(NSAppleEventDescriptor *)replyEvent
{
    (void)event;
    (void)replyEvent;
    // Whether or not windows are visible, as the Dock icon's click always means "show me".
    if (onReopen)
        onReopen();
}
@end

void DockReopen::watch(std::function<void()> onReopen)
{
    // Lives for the rest of the process, like the handler registration that refers to it.
    static LinnaroReopenHandler *handler = [[LinnaroReopenHandler alloc] init];
    handler->onReopen = std::move(onReopen);
    const SEL selector = @selector(handleReopen:withReplyEvent:);
    [NSAppleEventManager.sharedAppleEventManager setEventHandler:handler
                                                     andSelector:selector
                                                   forEventClass:kCoreEventClass
                                                      andEventID:kAEReopenApplication];
}
