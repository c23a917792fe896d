/*
 * Translates keys between persisted macOS virtual key codes, Qt keys and X keysyms through one
 * constant table, searched in order by whichever column is given. Each public lookup first
 * normalises its input (Backtab to Tab, upper-case letter keysyms to lower case, ISO left tab to
 * Tab) and returns nullopt when no row matches. keyPressFrom prefers NativeKeyboard's code, falls
 * back to Qt's key and the US shifted-symbol table, and takes the unmodified character from the
 * chosen row.
 */
#include "platform/KeyTable.h"

#include "platform/ModifierFlags.h"
#include "platform/NativeKeyboard.h"

#include <QKeyEvent>
#include <array>

namespace {

// X keysym values, so that this table stays free of X headers.
constexpr quint32 XkSpace = 0x20;
constexpr quint32 XkBackSpace = 0xff08;
constexpr quint32 XkTab = 0xff09;
constexpr quint32 XkReturn = 0xff0d;
constexpr quint32 XkEscape = 0xff1b;
constexpr quint32 XkLeft = 0xff51;
constexpr quint32 XkUp = 0xff52;
constexpr quint32 XkRight = 0xff53;
constexpr quint32 XkDown = 0xff54;
constexpr quint32 XkF1 = 0xffbe;
constexpr quint32 XkIsoLeftTab = 0xfe20;

// One row: keyCode is the value persisted, keysym the X symbol the key gives unshifted.
struct KeyEntry {
    int keyCode;
    int qtKey;
    quint32 keysym;
    // What the key types without modifiers; 0 for keys that type nothing.
    char16_t character;
};

// One row per key: persisted (macOS virtual) key code, Qt key, X keysym, base character.
// Letters use their lower-case keysym and character.
constexpr std::array Keys = std::to_array<KeyEntry>({
    {0, Qt::Key_A, 'a', u'a'},
    {1, Qt::Key_S, 's', u's'},
    {2, Qt::Key_D, 'd', u'd'},
    {3, Qt::Key_F, 'f', u'f'},
    {4, Qt::Key_H, 'h', u'h'},
    {5, Qt::Key_G, 'g', u'g'},
    {6, Qt::Key_Z, 'z', u'z'},
    {7, Qt::Key_X, 'x', u'x'},
    {8, Qt::Key_C, 'c', u'c'},
    {9, Qt::Key_V, 'v', u'v'},
    {11, Qt::Key_B, 'b', u'b'},
    {12, Qt::Key_Q, 'q', u'q'},
    {13, Qt::Key_W, 'w', u'w'},
    {14, Qt::Key_E, 'e', u'e'},
    {15, Qt::Key_R, 'r', u'r'},
    {16, Qt::Key_Y, 'y', u'y'},
    {17, Qt::Key_T, 't', u't'},
    {18, Qt::Key_1, '1', u'1'},
    {19, Qt::Key_2, '2', u'2'},
    {20, Qt::Key_3, '3', u'3'},
    {21, Qt::Key_4, '4', u'4'},
    {22, Qt::Key_6, '6', u'6'},
    {23, Qt::Key_5, '5', u'5'},
    {24, Qt::Key_Equal, '=', u'='},
    {25, Qt::Key_9, '9', u'9'},
    {26, Qt::Key_7, '7', u'7'},
    {27, Qt::Key_Minus, '-', u'-'},
    {28, Qt::Key_8, '8', u'8'},
    {29, Qt::Key_0, '0', u'0'},
    {30, Qt::Key_BracketRight, ']', u']'},
    {31, Qt::Key_O, 'o', u'o'},
    {32, Qt::Key_U, 'u', u'u'},
    {33, Qt::Key_BracketLeft, '[', u'['},
    {34, Qt::Key_I, 'i', u'i'},
    {35, Qt::Key_P, 'p', u'p'},
    {36, Qt::Key_Return, XkReturn, 0},
    {37, Qt::Key_L, 'l', u'l'},
    {38, Qt::Key_J, 'j', u'j'},
    {39, Qt::Key_Apostrophe, '\'', u'\''},
    {40, Qt::Key_K, 'k', u'k'},
    {41, Qt::Key_Semicolon, ';', u';'},
    {42, Qt::Key_Backslash, '\\', u'\\'},
    {43, Qt::Key_Comma, ',', u','},
    {44, Qt::Key_Slash, '/', u'/'},
    {45, Qt::Key_N, 'n', u'n'},
    {46, Qt::Key_M, 'm', u'm'},
    {47, Qt::Key_Period, '.', u'.'},
    {48, Qt::Key_Tab, XkTab, 0},
    {49, Qt::Key_Space, XkSpace, u' '},
    {50, Qt::Key_QuoteLeft, '`', u'`'},
    {51, Qt::Key_Backspace, XkBackSpace, 0},
    {53, Qt::Key_Escape, XkEscape, 0},
    {122, Qt::Key_F1, XkF1, 0},
    {120, Qt::Key_F2, XkF1 + 1, 0},
    {99, Qt::Key_F3, XkF1 + 2, 0},
    {118, Qt::Key_F4, XkF1 + 3, 0},
    {96, Qt::Key_F5, XkF1 + 4, 0},
    {97, Qt::Key_F6, XkF1 + 5, 0},
    {98, Qt::Key_F7, XkF1 + 6, 0},
    {100, Qt::Key_F8, XkF1 + 7, 0},
    {101, Qt::Key_F9, XkF1 + 8, 0},
    {109, Qt::Key_F10, XkF1 + 9, 0},
    {103, Qt::Key_F11, XkF1 + 10, 0},
    {111, Qt::Key_F12, XkF1 + 11, 0},
    {123, Qt::Key_Left, XkLeft, 0},
    {124, Qt::Key_Right, XkRight, 0},
    {125, Qt::Key_Down, XkDown, 0},
    {126, Qt::Key_Up, XkUp, 0},
});

// Symbols typed with Shift on a US keyboard, back to the key that carries them. Used only when
// the platform cannot name the physical key itself.
struct ShiftedKey {
    // qtKey is what Qt reports while Shift is held; baseQtKey is the unshifted key, which needs a
    // row in Keys for the mapping to yield a code.
    int qtKey;
    int baseQtKey;
};
// Shift+1 reports Qt::Key_Exclam; its row gives Qt::Key_1, which keyCodeForQtKey turns into code
// 18.
constexpr std::array ShiftedKeys = std::to_array<ShiftedKey>({
    {Qt::Key_Exclam, Qt::Key_1},
    {Qt::Key_At, Qt::Key_2},
    {Qt::Key_NumberSign, Qt::Key_3},
    {Qt::Key_Dollar, Qt::Key_4},
    {Qt::Key_Percent, Qt::Key_5},
    {Qt::Key_AsciiCircum, Qt::Key_6},
    {Qt::Key_Ampersand, Qt::Key_7},
    {Qt::Key_Asterisk, Qt::Key_8},
    {Qt::Key_ParenLeft, Qt::Key_9},
    {Qt::Key_ParenRight, Qt::Key_0},
    {Qt::Key_Underscore, Qt::Key_Minus},
    {Qt::Key_Plus, Qt::Key_Equal},
    {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
    {Qt::Key_BraceRight, Qt::Key_BracketRight},
    {Qt::Key_Bar, Qt::Key_Backslash},
    {Qt::Key_Colon, Qt::Key_Semicolon},
    {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
    {Qt::Key_Less, Qt::Key_Comma},
    {Qt::Key_Greater, Qt::Key_Period},
    {Qt::Key_Question, Qt::Key_Slash},
    {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
});

// Rows are checked in order and the first match wins.
template <typename Match> const KeyEntry *find(Match match)
{
    for (const KeyEntry &entry : Keys) {
        if (match(entry))
            return &entry;
    }
    return nullptr;
}

const KeyEntry *entryForKeyCode(int keyCode)
{
    return find([keyCode](const KeyEntry &e) { return e.keyCode == keyCode; });
}

// Tries Qt's key directly, then, only while Shift is held, the shifted-symbol table: Shift+'?'
// gives Key_Question, then Key_Slash, then code 44. Without Shift, Key_Question gives nullopt.
std::optional<int> keyCodeForEventKey(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (auto keyCode = KeyTable::keyCodeForQtKey(qtKey))
        return keyCode;
    if (!(modifiers & Qt::ShiftModifier))
        return std::nullopt;
    for (const ShiftedKey &shifted : ShiftedKeys) {
        if (shifted.qtKey == qtKey)
            return KeyTable::keyCodeForQtKey(shifted.baseQtKey);
    }
    return std::nullopt;
}

} // namespace

namespace KeyTable {

// Code 46 gives Qt::Key_M; codes without a row give nullopt.
std::optional<int> qtKeyForKeyCode(int keyCode)
{
    if (const KeyEntry *entry = entryForKeyCode(keyCode))
        return entry->qtKey;
    return std::nullopt;
}

std::optional<int> keyCodeForQtKey(int qtKey)
{
    // Shift+Tab arrives as Backtab.
    if (qtKey == Qt::Key_Backtab)
        qtKey = Qt::Key_Tab;
    // Qt::Key_Backtab and Qt::Key_Tab both give 48.
    if (const KeyEntry *entry = find([qtKey](const KeyEntry &e) { return e.qtKey == qtKey; }))
        return entry->keyCode;
    return std::nullopt;
}

// F keys sit at consecutive keysyms from XkF1, so code 120 (F2) gives XkF1 + 1.
std::optional<quint32> keysymForKeyCode(int keyCode)
{
    if (const KeyEntry *entry = entryForKeyCode(keyCode))
        return entry->keysym;
    return std::nullopt;
}

std::optional<int> keyCodeForKeysym(quint32 keysym)
{
    // Upper-case letter keysyms name the same key as the lower-case ones.
    if (keysym >= 'A' && keysym <= 'Z')
        keysym += 'a' - 'A';
    else if (keysym == XkIsoLeftTab)
        keysym = XkTab;
    // Keysym 'M' is lowered to 'm' and gives 46; a keysym without a row gives nullopt.
    if (const KeyEntry *entry = find([keysym](const KeyEntry &e) { return e.keysym == keysym; }))
        return entry->keyCode;
    return std::nullopt;
}

KeyPress keyPressFrom(const QKeyEvent &event)
{
    KeyPress press;
    // Modifier flags are filled even when no key code is found, so a caller can still see them.
    press.modifierFlags = ModifierFlags::fromQt(event.modifiers());

    // The platform's own key identity wins; Qt's key is the fallback (synthetic events,
    // platforms without native key data, native keys outside the table).
    std::optional<int> keyCode = NativeKeyboard::keyCodeFor(event);
    // Qt's key replaces the native code only when the table has no row for that code and Qt's key
    // maps to a code.
    if (!keyCode || !entryForKeyCode(*keyCode)) {
        if (std::optional<int> fromQt = keyCodeForEventKey(event.key(), event.modifiers()))
            keyCode = fromQt;
    }
    if (!keyCode)
        return press;

    press.keyCode = *keyCode;
    // Keys that type nothing (character 0) leave charactersIgnoringModifiers empty: code 49 gives
    // " ", while 36 (Return) gives nothing.
    if (const KeyEntry *entry = entryForKeyCode(*keyCode); entry && entry->character)
        press.charactersIgnoringModifiers = QString(QChar(entry->character));
    return press;
}

} // namespace KeyTable
