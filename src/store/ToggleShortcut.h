#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QKeyEvent;
struct KeyPress;

// The global pause/resume shortcut: a persisted key code (46 = M), a Carbon modifier mask
// (control 4096, option 2048, shift 512, command 256) and the key's display label.
struct ToggleShortcut {
    static constexpr qint64 ControlMask = 4096;
    static constexpr qint64 OptionMask = 2048;
    static constexpr qint64 ShiftMask = 512;
    static constexpr qint64 CommandMask = 256;

    qint64 keyCode = 46;
    qint64 carbonModifiers = ControlMask | OptionMask;
    QString keyLabel = QStringLiteral("M");

    friend bool operator==(const ToggleShortcut &, const ToggleShortcut &) = default;

    // Display pieces: "⌃", "⌥", "⇧", "⌘" for the modifiers present, then the label.
    QStringList symbols() const;
    // The pieces joined with no separator, as menus show it ("⌃⌥M").
    QString displayText() const;

    // The offered shortcuts, in menu order.
    static const QList<ToggleShortcut> &presets();
    // ⌃⌥M.
    static ToggleShortcut defaultShortcut();

    // A shortcut from a key press, or none when it has no modifier or no usable label.
    static std::optional<ToggleShortcut> from(const KeyPress &press);
    static std::optional<ToggleShortcut> from(const QKeyEvent &event);

    // Compact JSON object {"carbonModifiers":..,"keyCode":..,"keyLabel":".."}.
    QByteArray toJson() const;
    // None when the bytes are not such an object (all three keys required, integral numbers in
    // 0...4294967295, a string label).
    static std::optional<ToggleShortcut> fromJson(const QByteArray &json);
};

size_t qHash(const ToggleShortcut &shortcut, size_t seed = 0) noexcept;
