#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class QWidget;
class QWindow;

// Stacking between the program's own windows: by hand where the desktop has no window levels
// (X11), through levels and Spaces behaviour where it has them (macOS).
namespace WindowStacking {
// Puts window directly below reference. On X11 window must bypass the window manager (the
// overlay windows do); reference may be managed, in which case the manager's frame around it is
// the sibling. Does nothing when either window is not on screen or on desktops with levels.
void placeBelow(QWindow *window, QWindow *reference);
// Asks the window manager to show the window on every workspace. Call before the window maps
// (e.g. from its show event); a mapped window is asked again through the manager.
void showOnAllWorkspaces(QWindow *window);

// Where the desktop has window levels: puts an overlay window just below the Dock, on every
// Space and beside full-screen apps, out of the window cycle, shown while the program is
// inactive, and taking clicks without activating the program. Qt rewrites the native level and
// style on every change of the window's flags: call again after each. Nothing on X11, where the
// overlay bypasses the window manager.
void floatAsOverlay(QWindow *window);
// The same for a floating panel, aboveOverlay levels above the overlay windows. Nothing on X11,
// where the panels are kept above the overlay by restacking.
void floatAsPanel(QWindow *window, int aboveOverlay);

// Creates the native window of a top-level tool window (the overlay, a panel). On macOS it is
// born a panel that takes clicks without activating the program (the style AppKit reads when
// the panel is created), and keeps that style through Qt's later flag changes. Elsewhere the
// same as QWidget::winId(). Call before the window is first shown; does nothing once created.
void createNonactivating(QWidget &window);

// What the desktop's own window behind a Qt window is set to, where the desktop has window
// levels (macOS). Nothing elsewhere, on other Qt platforms and before the native window exists.
struct NativeFacts {
    QString kind; // the native class: NSPanel or NSWindow
    qint64 level = 0;
    quint64 collectionBehavior = 0;
    bool nonactivating = false;
    bool hidesOnDeactivate = false;
};
std::optional<NativeFacts> nativeFacts(QWindow *window);
} // namespace WindowStacking
