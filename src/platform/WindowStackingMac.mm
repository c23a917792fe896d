#include "WindowStacking.h"

#include "WindowLevels.h"

#include <AppKit/AppKit.h>
#include <CoreGraphics/CoreGraphics.h>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <objc/runtime.h>

namespace {

// AppKit reads the non-activating style when a panel is created; a bit added afterwards may not
// reach the window server. Qt creates its panels itself, so the two NSPanel methods Qt goes
// through are wrapped: while createNonactivating() runs, a new panel gets the style in its
// initializer and is marked; a marked panel keeps the style whatever mask Qt sets later.
bool s_creatingNonactivating = false;
char s_keepsNonactivatingKey;

using PanelInit = id (*)(id, SEL, NSRect, NSWindowStyleMask, NSBackingStoreType, BOOL, NSScreen *);
using SetStyleMask = void (*)(id, SEL, NSWindowStyleMask);
PanelInit s_panelInit = nullptr;
SetStyleMask s_setStyleMask = nullptr;

bool keepsNonactivating(id panel)
{
    return objc_getAssociatedObject(panel, &s_keepsNonactivatingKey) != nil;
}

id initPanel(id self, SEL selector, NSRect frame, NSWindowStyleMask style,
             NSBackingStoreType backing, BOOL defer, NSScreen *screen)
{
    if (!s_creatingNonactivating)
        return s_panelInit(self, selector, frame, style, backing, defer, screen);
    id panel = s_panelInit(self, selector, frame, style | NSWindowStyleMaskNonactivatingPanel,
                           backing, defer, screen);
    if (panel)
        objc_setAssociatedObject(panel, &s_keepsNonactivatingKey, @YES,
                                 OBJC_ASSOCIATION_RETAIN_NONATOMIC);
    return panel;
}

void setPanelStyleMask(id self, SEL selector, NSWindowStyleMask style)
{
    if (keepsNonactivating(self))
        style |= NSWindowStyleMaskNonactivatingPanel;
    s_setStyleMask(self, selector, style);
}

// Gives NSPanel its own implementation of selector; answers the one it used before (its own
// or NSWindow's), which the replacement calls.
IMP overrideOnPanel(SEL selector, IMP replacement)
{
    Class panelClass = [NSPanel class];
    Method current = class_getInstanceMethod(panelClass, selector);
    if (!current)
        return nullptr;
    const IMP previous = method_getImplementation(current);
    if (!class_addMethod(panelClass, selector, replacement, method_getTypeEncoding(current)))
        method_setImplementation(current, replacement);
    return previous;
}

bool installPanelHooks()
{
    static const bool installed = [] {
        s_panelInit = reinterpret_cast<PanelInit>(
            overrideOnPanel(@selector(initWithContentRect:styleMask:backing:defer:screen:),
                            reinterpret_cast<IMP>(&initPanel)));
        s_setStyleMask = reinterpret_cast<SetStyleMask>(
            overrideOnPanel(@selector(setStyleMask:), reinterpret_cast<IMP>(&setPanelStyleMask)));
        return s_panelInit && s_setStyleMask;
    }();
    return installed;
}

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
    // For a panel made elsewhere than createNonactivating(): the style, late, is still the best
    // there is.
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

void WindowStacking::createNonactivating(QWidget &window)
{
    if (!window.isWindow() || window.testAttribute(Qt::WA_WState_Created))
        return;
    if (QGuiApplication::platformName() != QLatin1String("cocoa") || !installPanelHooks()) {
        window.winId();
        return;
    }
    @autoreleasepool {
        s_creatingNonactivating = true;
        window.winId();
        s_creatingNonactivating = false;
    }
}

std::optional<WindowStacking::NativeFacts> WindowStacking::nativeFacts(QWindow *window)
{
    @autoreleasepool {
        NSWindow *native = nativeWindow(window);
        if (!native)
            return std::nullopt;
        NativeFacts facts;
        facts.kind = [native isKindOfClass:[NSPanel class]] ? QStringLiteral("NSPanel")
                                                            : QStringLiteral("NSWindow");
        facts.level = native.level;
        facts.collectionBehavior = quint64(native.collectionBehavior);
        facts.nonactivating = (native.styleMask & NSWindowStyleMaskNonactivatingPanel) != 0;
        facts.hidesOnDeactivate = native.hidesOnDeactivate;
        return facts;
    }
}
