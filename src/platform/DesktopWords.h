#pragma once

#include <QString>

// Renders the program's macOS wording in the running desktop's words at the point of display.
// On Linux: ⌃ Ctrl, ⌥ Alt, ⇧ Shift, ⌘ Super joined with "+", "Option" -> "Alt",
// "Dock" -> "taskbar", "your Mac" -> "your computer", "top menu bar" -> "tray menu".
// On macOS the text is returned unchanged.
namespace DesktopWords {
QString display(const QString &macText);
// The Linux rendering, on any platform (display() uses it everywhere but macOS). Where glyphs
// and words name the same modifiers ("⌃⇧  Control + Shift", "Ctrl ⌃"), only the words remain.
QString forLinux(const QString &macText);
} // namespace DesktopWords
