#pragma once

// The application's main menu: on macOS Qt's application menu (Hide, Quit) and the Edit menu whose
// Cut, Copy, Paste and Select All reach the focused text field. Linux desktops have no global
// menu bar; there the text fields' own keys do the editing.
namespace MainMenu {
void install();
} // namespace MainMenu
