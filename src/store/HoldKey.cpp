/*
 * Maps each hold-key chord to its persisted name, modifier symbols, translatable texts and
 * modifier flags through one static table. Each accessor except holdKeyFromRawValue finds its row
 * by the enum's integer value, so the rows must stay in the enum's declaration order;
 * holdKeyFromRawValue scans the rows by name instead. Texts are marked with QT_TRANSLATE_NOOP in
 * the "HoldKey" context and are translated only when asked for. The stored pointers are therefore
 * the source texts, which also serve as translation keys.
 */
#include "store/HoldKey.h"

#include "platform/ModifierFlags.h"

#include <QCoreApplication>

namespace {

struct HoldKeyTexts {
    HoldKey key;
    const char *raw;
    const char *glyphs;
    const char *names; // modifier names for the title; texts are their own translation keys
    const char *label;
    // The second cap is null for a one-modifier chord, and keyCaps skips null entries.
    const char *keyCaps[2];
    quint64 flags;
};

const QList<HoldKeyTexts> &table()
{
    static const QList<HoldKeyTexts> rows = {
        {HoldKey::ControlShift,
         "controlShift",
         "⌃⇧",
         QT_TRANSLATE_NOOP("HoldKey", "Control + Shift"),
         QT_TRANSLATE_NOOP("HoldKey", "Ctrl + Shift"),
         {QT_TRANSLATE_NOOP("HoldKey", "Ctrl ⌃"), QT_TRANSLATE_NOOP("HoldKey", "Shift ⇧")},
         ModifierFlags::Control | ModifierFlags::Shift},
        {HoldKey::OptionShift,
         "optionShift",
         "⌥⇧",
         QT_TRANSLATE_NOOP("HoldKey", "Option + Shift"),
         QT_TRANSLATE_NOOP("HoldKey", "Option + Shift"),
         {QT_TRANSLATE_NOOP("HoldKey", "Option ⌥"), QT_TRANSLATE_NOOP("HoldKey", "Shift ⇧")},
         ModifierFlags::Option | ModifierFlags::Shift},
        {HoldKey::ControlOption,
         "controlOption",
         "⌃⌥",
         QT_TRANSLATE_NOOP("HoldKey", "Control + Option"),
         QT_TRANSLATE_NOOP("HoldKey", "Ctrl + Option"),
         {QT_TRANSLATE_NOOP("HoldKey", "Ctrl ⌃"), QT_TRANSLATE_NOOP("HoldKey", "Option ⌥")},
         ModifierFlags::Control | ModifierFlags::Option},
        {HoldKey::Option,
         "option",
         "⌥",
         QT_TRANSLATE_NOOP("HoldKey", "Option"),
         QT_TRANSLATE_NOOP("HoldKey", "Option"),
         {QT_TRANSLATE_NOOP("HoldKey", "Option ⌥"), nullptr},
         ModifierFlags::Option},
        {HoldKey::Shift,
         "shift",
         "⇧",
         QT_TRANSLATE_NOOP("HoldKey", "Shift"),
         QT_TRANSLATE_NOOP("HoldKey", "Shift"),
         {QT_TRANSLATE_NOOP("HoldKey", "Shift ⇧"), nullptr},
         ModifierFlags::Shift},
    };
    return rows;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("HoldKey", text);
}

const HoldKeyTexts &row(HoldKey key)
{
    // Row lookup is by enum value, so table order must match the enum; allHoldKeys repeats that
    // order in its own list.
    return table().at(static_cast<int>(key));
}

} // namespace

const QList<HoldKey> &allHoldKeys()
{
    static const QList<HoldKey> keys = {HoldKey::ControlShift, HoldKey::OptionShift,
                                        HoldKey::ControlOption, HoldKey::Option, HoldKey::Shift};
    return keys;
}

QString rawValue(HoldKey key)
{
    return QString::fromUtf8(row(key).raw);
}

std::optional<HoldKey> holdKeyFromRawValue(const QString &raw)
{
    for (const HoldKeyTexts &texts : table()) {
        // The match is exact and case-sensitive, so "Shift" or an unknown name gives nullopt.
        if (raw == QLatin1String(texts.raw))
            return texts.key;
    }
    return std::nullopt;
}

QString glyphs(HoldKey key)
{
    return QString::fromUtf8(row(key).glyphs);
}

QString title(HoldKey key)
{
    // Two spaces separate the symbols from the names, for example "⇧  Shift".
    return glyphs(key) + QStringLiteral("  ") + translated(row(key).names);
}

QString label(HoldKey key)
{
    return translated(row(key).label);
}

QStringList keyCaps(HoldKey key)
{
    QStringList caps;
    for (const char *cap : row(key).keyCaps) {
        if (cap)
            caps << translated(cap);
    }
    return caps;
}

quint64 modifierFlags(HoldKey key)
{
    return row(key).flags;
}

bool isHeld(HoldKey key, quint64 flags)
{
    // Every modifier inside the mask must match exactly, and bits outside the mask are ignored.
    // For example, with Control and Shift held, isHeld(Shift, flags) is false.
    return (flags & ModifierFlags::ChordMask) == modifierFlags(key);
}
