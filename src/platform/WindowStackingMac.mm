#include "WindowStacking.h"

#include "WindowLevels.h"

#include <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>
#include <QGuiApplication>
#include <QWindow>

namespace {

// The NSWindow behind a Qt window: winId() is the window's NSView on macOS. Null before the
// native window exists and on other Qt platforms (offscreen).
NSWindow *nativeWindow(QWindow *window)
{
    if (!window || !window->handle() || QGuiApplication::platformName() != QLatin1String("cocoa"))
        return nil;
    NSView *view = reinterpret_cast<NSView *>(window->winId());
    return view.window;
}

qint64 dockLevel()
{
    return CGWindowLevelForKey(static_cast<CGWindowLevelKey>(WindowLevels::DockWindowLevelKey));
}

void place(NSWindow *window, const WindowLevels::Placement &placement)
{
    // Qt makes tool windows panels; a click on one reaches it without bringing the program to
    // the front.
    if ([window isKindOfClass:[NSPanel class]])
        window.styleMask |= NSWindowStyleMaskNonactivatingPanel;
    // Stays on screen while another application is active.
    window.hidesOnDeactivate = NO;
    window.collectionBehavior =
        static_cast<NSWindowCollectionBehavior>(placement.collectionBehavior);
    // Last: AppKit checks the style and collection behaviour when the level changes.
    window.level = static_cast<NSWindowLevel>(placement.level);
}

} // namespace

void WindowStacking::placeBelow(QWindow *, QWindow *)
{
    // Window levels keep the panels above the overlay here (floatAsPanel).
}

void WindowStacking::showOnAllWorkspaces(QWindow *)
{
    // Part of each window's collection behaviour (floatAsOverlay, floatAsPanel).
}

void WindowStacking::floatAsOverlay(QWindow *window)
{
    @autoreleasepool {
        NSWindow *native = nativeWindow(window);
        if (!native)
            return;
        place(native, WindowLevels::overlay(dockLevel()));
        // Clicks and drags need no key window; the controller makes it key for Esc.
        if ([native isKindOfClass:[NSPanel class]])
            static_cast<NSPanel *>(native).becomesKeyOnlyIfNeeded = YES;
    }
}

void WindowStacking::floatAsPanel(QWindow *window, int aboveOverlay)
{
    @autoreleasepool {
        if (NSWindow *native = nativeWindow(window))
            place(native, WindowLevels::panel(dockLevel(), aboveOverlay));
    }
}

void WindowStacking::takeKeyboardFocus(QWindow *)
{
    // Qt's activation gives a panel the keyboard here.
}
