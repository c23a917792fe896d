#pragma once

// How the desktop treats a click on the program's tray icon.
namespace TrayMenu {
// True where a plain click already opens the icon's menu (the macOS menu bar): the program
// must not open it a second time. Elsewhere a click only reports the activation.
bool opensOnClick();
} // namespace TrayMenu
