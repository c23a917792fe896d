/*
 * Turns key presses and stored JSON into pause/resume shortcuts and back. from() maps platform
 * modifier flags onto the Carbon mask bits and labels the key through labelFor. labelFor gives
 * fixed glyphs for four special keys and otherwise the single uppercased character the key types.
 * fromJson accepts only what toJson writes, with numbers that are whole, unsigned 32-bit values.
 * symbols() and displayText() build the menu text from the same mask.
 */
#include "store/ToggleShortcut.h"

#include "platform/KeyTable.h"
#include "platform/ModifierFlags.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBoundaryFinder>
#include <cmath>

namespace {

constexpr qint64 ReturnKeyCode = 36;
constexpr qint64 TabKeyCode = 48;
constexpr qint64 SpaceKeyCode = 49;
constexpr qint64 DeleteKeyCode = 51;
// Both numbers go to the system as unsigned 32-bit values.
constexpr double MaxNumber = 4294967295.0;

const QString KeyCodeKey = QStringLiteral("keyCode");
const QString CarbonModifiersKey = QStringLiteral("carbonModifiers");
const QString KeyLabelKey = QStringLiteral("keyLabel");

// Counts user-perceived characters rather than code units, so an accented letter made of several
// code points still counts as one; an empty string counts 0, since it has no boundary past
// position 0.
int graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

std::optional<QString> labelFor(qint64 keyCode, const QString &characters)
{
    switch (keyCode) {
    case ReturnKeyCode:
        return QStringLiteral("↩");
    case TabKeyCode:
        return QStringLiteral("⇥");
    case SpaceKeyCode:
        return QStringLiteral("Space");
    case DeleteKeyCode:
        return QStringLiteral("⌫");
    default:
        break;
    }
    // Other keys are labelled by the text they type: "a" becomes "A", while "", " " or "ab" give
    // no label, and such a press makes no shortcut.
    const QString trimmed = characters.trimmed();
    if (graphemeCount(trimmed) != 1)
        return std::nullopt;
    return trimmed.toUpper();
}

std::optional<qint64> readNumber(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // A fractional, negative, non-finite or too large number fails the whole read: 12.5, -1 and
    // 4294967296 all give none.
    if (!std::isfinite(number) || number != std::floor(number) || number < 0 || number > MaxNumber)
        return std::nullopt;
    return value.toInteger();
}

} // namespace

QStringList ToggleShortcut::symbols() const
{
    QStringList pieces;
    // Modifiers appear in the fixed order control, option, shift, command whatever the bit order,
    // so control and option with M always read "⌃⌥M".
    if (carbonModifiers & ControlMask)
        pieces << QStringLiteral("⌃");
    if (carbonModifiers & OptionMask)
        pieces << QStringLiteral("⌥");
    if (carbonModifiers & ShiftMask)
        pieces << QStringLiteral("⇧");
    if (carbonModifiers & CommandMask)
        pieces << QStringLiteral("⌘");
    pieces << keyLabel;
    return pieces;
}

QString ToggleShortcut::displayText() const
{
    return symbols().join(QString());
}

const QList<ToggleShortcut> &ToggleShortcut::presets()
{
    // Built on the first call and shared by every caller; its first entry equals
    // defaultShortcut().
    static const QList<ToggleShortcut> list = {
        {46, ControlMask | OptionMask, QStringLiteral("M")},
        {46, ControlMask | ShiftMask, QStringLiteral("M")},
        {46, OptionMask | ShiftMask, QStringLiteral("M")},
        {46, OptionMask | CommandMask, QStringLiteral("M")},
        {15, ControlMask | OptionMask, QStringLiteral("R")},
    };
    return list;
}

ToggleShortcut ToggleShortcut::defaultShortcut()
{
    return {46, ControlMask | OptionMask, QStringLiteral("M")};
}

std::optional<ToggleShortcut> ToggleShortcut::from(const KeyPress &press)
{
    const quint64 flags = press.modifierFlags;
    // A press with none of the chord modifiers held gives no shortcut, so a bare key can never
    // become the toggle.
    if ((flags & ModifierFlags::ChordMask) == 0)
        return std::nullopt;
    // A key outside the key table could never be registered as a hot key.
    if (press.keyCode < 0)
        return std::nullopt;

    // Flag bits other than the four modifiers are dropped; Control plus Option gives 4096 | 2048 =
    // 6144.
    qint64 mask = 0;
    if (flags & ModifierFlags::Control)
        mask |= ControlMask;
    if (flags & ModifierFlags::Option)
        mask |= OptionMask;
    if (flags & ModifierFlags::Shift)
        mask |= ShiftMask;
    if (flags & ModifierFlags::Command)
        mask |= CommandMask;

    const std::optional<QString> keyLabel =
        labelFor(press.keyCode, press.charactersIgnoringModifiers);
    if (!keyLabel)
        return std::nullopt;
    return ToggleShortcut{press.keyCode, mask, *keyLabel};
}

std::optional<ToggleShortcut> ToggleShortcut::from(const QKeyEvent &event)
{
    return from(KeyTable::keyPressFrom(event));
}

QByteArray ToggleShortcut::toJson() const
{
    const QJsonObject object{
        {KeyCodeKey, keyCode}, {CarbonModifiersKey, carbonModifiers}, {KeyLabelKey, keyLabel}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<ToggleShortcut> ToggleShortcut::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<qint64> code = readNumber(object, KeyCodeKey);
    const std::optional<qint64> modifiers = readNumber(object, CarbonModifiersKey);
    const QJsonValue keyLabel = object.value(KeyLabelKey);
    // All three keys must be present and of the right type. Extra keys are ignored, and the label
    // is taken as stored without being checked against the key code.
    if (!code || !modifiers || !keyLabel.isString())
        return std::nullopt;
    return ToggleShortcut{*code, *modifiers, keyLabel.toString()};
}

size_t qHash(const ToggleShortcut &shortcut, size_t seed) noexcept
{
    // Hashes the same three fields that the defaulted operator== compares, so equal shortcuts hash
    // alike.
    return qHashMulti(seed, shortcut.keyCode, shortcut.carbonModifiers, shortcut.keyLabel);
}
