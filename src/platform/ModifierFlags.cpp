/*
 * Translates modifier-key state between the program's own flag bits and three outside encodings:
 * Qt's keyboard modifiers, the X server's key-button state and the persisted shortcut mask. Each
 * conversion tests one bit per modifier and sets the matching bit on the other side. Only Shift,
 * Control, Option and Command survive a round trip, and any other input bit is dropped.
 */
#include "platform/ModifierFlags.h"

namespace {

// X core protocol key-button mask bits.
constexpr quint32 XShiftMask = 1 << 0;
constexpr quint32 XControlMask = 1 << 2;
constexpr quint32 XMod1Mask = 1 << 3; // Alt
constexpr quint32 XMod4Mask = 1 << 6; // Super

#ifdef Q_OS_MACOS
// Qt on macOS reports ⌃ as Meta and ⌘ as Control.
constexpr Qt::KeyboardModifier QtControl = Qt::MetaModifier;
constexpr Qt::KeyboardModifier QtCommand = Qt::ControlModifier;
#else
constexpr Qt::KeyboardModifier QtControl = Qt::ControlModifier;
constexpr Qt::KeyboardModifier QtCommand = Qt::MetaModifier;
#endif

} // namespace

namespace ModifierFlags {

// On Linux, Ctrl+Shift in Qt gives Shift|Control, while on macOS the same two flags come from Qt's
// Meta and Shift.
quint64 fromQt(Qt::KeyboardModifiers modifiers)
{
    quint64 flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= Shift;
    if (modifiers & QtControl)
        flags |= Control;
    if (modifiers & Qt::AltModifier)
        flags |= Option;
    if (modifiers & QtCommand)
        flags |= Command;
    return flags;
}

Qt::KeyboardModifiers toQt(quint64 flags)
{
    // A default-constructed QFlags is empty, so flags with none of the four bits give no
    // modifiers.
    Qt::KeyboardModifiers modifiers;
    if (flags & Shift)
        modifiers |= Qt::ShiftModifier;
    if (flags & Control)
        modifiers |= QtControl;
    if (flags & Option)
        modifiers |= Qt::AltModifier;
    if (flags & Command)
        modifiers |= QtCommand;
    return modifiers;
}

// For example, state 0x5 (Shift and Control bits) plus the Num Lock bit yields only Shift|Control.
quint64 fromX11State(quint32 state)
{
    quint64 flags = 0;
    if (state & XShiftMask)
        flags |= Shift;
    if (state & XControlMask)
        flags |= Control;
    if (state & XMod1Mask)
        flags |= Option;
    if (state & XMod4Mask)
        flags |= Command;
    return flags;
}

quint32 toX11State(quint64 flags)
{
    quint32 state = 0;
    if (flags & Shift)
        state |= XShiftMask;
    if (flags & Control)
        state |= XControlMask;
    if (flags & Option)
        state |= XMod1Mask;
    if (flags & Command)
        state |= XMod4Mask;
    return state;
}

} // namespace ModifierFlags

namespace CarbonModifiers {

// A mask of 256|512 becomes Command|Shift. Bits outside the four constants are ignored.
quint64 toFlags(qint64 carbonMask)
{
    quint64 flags = 0;
    if (carbonMask & Command)
        flags |= ModifierFlags::Command;
    if (carbonMask & Shift)
        flags |= ModifierFlags::Shift;
    if (carbonMask & Option)
        flags |= ModifierFlags::Option;
    if (carbonMask & Control)
        flags |= ModifierFlags::Control;
    return flags;
}

// Flags outside the four, such as Caps Lock, leave no trace in the mask.
qint64 fromFlags(quint64 flags)
{
    qint64 mask = 0;
    if (flags & ModifierFlags::Command)
        mask |= Command;
    if (flags & ModifierFlags::Shift)
        mask |= Shift;
    if (flags & ModifierFlags::Option)
        mask |= Option;
    if (flags & ModifierFlags::Control)
        mask |= Control;
    return mask;
}

} // namespace CarbonModifiers
