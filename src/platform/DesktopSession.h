#pragma once

// What kind of desktop session the program runs in.
namespace DesktopSession {
// True in a Wayland session. There the program runs through XWayland and sees the pointer, the
// modifier keys and its key grabs only while one of its own windows is under the pointer or has
// the focus; the compositor keeps them from every other X client.
bool isWayland();
} // namespace DesktopSession
