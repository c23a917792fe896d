#pragma once

#include <QPointF>
#include <QtGlobal>

// Readings of the real macOS desktop, taken independently of the program's own platform layer,
// and the input the tests that run there send. Only built on macOS.
namespace MacProbe {
// NSApp: whether the program is the active application; asks it to step back.
bool applicationIsActive();
void deactivateApplication();
// NSApplicationActivationPolicy: 0 regular (Dock icon), 1 accessory.
int activationPolicy();

// NSEvent's class properties: the pointer in Qt's global coordinates (flipped with the main
// display's height from CoreGraphics) and the raw modifier flags.
QPointF mouseLocation();
quint64 modifierFlags();
// Moves the pointer (global top-left coordinates).
void warpPointer(QPointF global);

// Whether this process may post input events (System Settings → Privacy & Security →
// Accessibility for the program that started the tests).
bool mayPostEvents();
// A left click at a global point, as the hardware would send it.
void postClick(QPointF global);
// A modifier change carrying exactly these NSEvent flags (0 releases them all).
void postModifierFlags(quint64 flags);

// The status of a new RegisterEventHotKey for the combination, released again at once: 0 when
// it was free, eventHotKeyExistsErr (-9878) while this process holds it.
int hotKeyRegistrationStatus(quint32 keyCode, quint32 carbonModifiers);

// The kDockWindowLevelKey level.
qint64 dockLevel();

// Whether a status item button exists in the menu bar, and whether its image is a template.
struct StatusItem {
    bool found = false;
    bool hasImage = false;
    bool templateImage = false;
};
StatusItem statusItem();
} // namespace MacProbe
