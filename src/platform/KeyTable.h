#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class QKeyEvent;

// A key press in the program's own terms: the persisted (macOS virtual) key code, the modifier
// flags (ModifierFlags.h) and the key's characters without modifiers.
struct KeyPress {
    int keyCode = -1;
    quint64 modifierFlags = 0;
    QString charactersIgnoringModifiers;
};

// Maps persisted key codes (46 = M, 15 = R, 49 = Space, 53 = Esc, ...) to and from Qt keys and
// X keysyms: letters, digits, punctuation, Space, Return, Tab, Delete, Esc, arrows and F1-F12.
namespace KeyTable {
constexpr int EscapeKeyCode = 53;

std::optional<int> qtKeyForKeyCode(int keyCode);
std::optional<int> keyCodeForQtKey(int qtKey);
std::optional<quint32> keysymForKeyCode(int keyCode);
std::optional<int> keyCodeForKeysym(quint32 keysym);
// Converts a key event; keyCode stays -1 when the key has no entry in the table.
KeyPress keyPressFrom(const QKeyEvent &event);
} // namespace KeyTable
