#pragma once

#include <QString>

// Renders the program's macOS wording in the running desktop's words at the point of display.
// On Linux: ⌃ Ctrl, ⌥ Alt, ⇧ Shift, ⌘ Super joined with "+", "Option" -> "Alt",
// "Dock" -> "taskbar", "your Mac" -> "your computer", "top menu bar" -> "tray menu".
// On macOS the text is returned unchanged.
namespace DesktopWords {
QString display(const QString &macText);
// One key of a shortcut ("⌃", "M", "esc") in the shortest form the desktop's users read on a
// key cap where words do not fit: on Linux ^ for Ctrl, ⎇ for Alt, ⇧ for Shift, ❖ for Super
// (the symbols printed on PC keyboards and used in their manuals); other keys unchanged.
QString compactKey(const QString &macKey);
// The Linux rendering, on any platform (display() uses it everywhere but macOS). Where glyphs
// and words name the same modifiers ("⌃⇧  Control + Shift", "Ctrl ⌃"), only the words remain.
QString forLinux(const QString &macText);
} // namespace DesktopWords
