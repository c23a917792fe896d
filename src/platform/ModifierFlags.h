#pragma once

#include <Qt>
#include <QtGlobal>

// Modifier flags as the program stores and compares them, independent of the desktop.
namespace ModifierFlags {
constexpr quint64 Shift = 0x20000;
constexpr quint64 Control = 0x40000;
constexpr quint64 Option = 0x80000;
constexpr quint64 Command = 0x100000;
// Only these four take part in chords; Caps Lock and the rest are ignored.
constexpr quint64 ChordMask = 0x1E0000;

// Desktop modifiers to flags: on Linux Ctrl -> Control, Alt -> Option, Shift -> Shift,
// Super -> Command; on macOS Qt's Meta is Control and Qt's Control is Command.
quint64 fromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers toQt(quint64 flags);
// The X server's key-button state (Shift, Control, Mod1 = Alt, Mod4 = Super) to flags and
// back; Lock, Num Lock (Mod2) and pointer buttons are ignored.
quint64 fromX11State(quint32 state);
quint32 toX11State(quint64 flags);
} // namespace ModifierFlags

// Shortcut modifier masks as persisted with a shortcut.
namespace CarbonModifiers {
constexpr qint64 Command = 256;
constexpr qint64 Shift = 512;
constexpr qint64 Option = 2048;
constexpr qint64 Control = 4096;

quint64 toFlags(qint64 carbonMask);
qint64 fromFlags(quint64 flags);
} // namespace CarbonModifiers
