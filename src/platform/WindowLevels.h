#pragma once

#include <QtGlobal>

// Where the program's floating windows sit on a desktop with window levels (macOS): the overlay
// one level below the Dock, so above normal and floating windows of every application; the
// panels a few levels above the overlay. Values in AppKit's own numbering.
namespace WindowLevels {
// NSWindowCollectionBehavior bits.
constexpr quint64 CanJoinAllSpaces = 1 << 0;
constexpr quint64 Stationary = 1 << 4;
constexpr quint64 IgnoresCycle = 1 << 6;
constexpr quint64 FullScreenAuxiliary = 1 << 8;

// The key CGWindowLevelForKey answers the Dock's level for (kCGDockWindowLevelKey).
constexpr int DockWindowLevelKey = 7;

struct Placement {
    qint64 level = 0;
    quint64 collectionBehavior = 0;

    bool operator==(const Placement &) const = default;
};

// On every Space, beside full-screen apps, untouched by Mission Control and skipped by window
// cycling.
Placement overlay(qint64 dockLevel);
// On every Space and beside full-screen apps, aboveOverlay levels higher than the overlay.
Placement panel(qint64 dockLevel, int aboveOverlay);
} // namespace WindowLevels
