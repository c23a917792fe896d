/*
 * Decides how the hover key caps are drawn. It builds three candidate ShortcutCaps from the stored
 * keys: desktop words on normal caps, the same words on narrow caps, and compact symbols on narrow
 * caps. It measures each through KeyCap::sizeFor and returns the first that fits. If none fits, it
 * shrinks the last candidate's font in half-point steps, down to a floor.
 */
#include "history/ShortcutCaps.h"

#include "platform/DesktopWords.h"

#include <algorithm>

namespace {

constexpr qreal NarrowPaddingX = 2.5;
constexpr qreal NarrowSpacing = 2;
// Below this a cap's text is no longer read at a glance.
constexpr qreal SmallestFontSize = 7;

// Applies convert to each key in order, so the result lines up index for index with keys.
QStringList mapped(const QStringList &keys, QString (*convert)(const QString &))
{
    QStringList result;
    for (const QString &key : keys)
        result.append(convert(key));
    return result;
}

} // namespace

QList<QSizeF> ShortcutCaps::capSizes() const
{
    QList<QSizeF> sizes;
    for (const QString &text : texts)
        sizes.append(KeyCap::sizeFor(text, form));
    return sizes;
}

qreal ShortcutCaps::width() const
{
    qreal total = 0;
    for (const QSizeF &size : capSizes())
        total += size.width();
    // Spacing sits only between caps, so n caps get n-1 gaps: three caps 10 wide with spacing 3
    // give 36. An empty list gives 0 rather than a negative gap.
    return total + spacing * std::max<qsizetype>(0, texts.size() - 1);
}

ShortcutCaps ShortcutCaps::fit(const QStringList &macKeys, qreal faceWidth, qreal symbolSlot)
{
    const QStringList words = mapped(macKeys, &DesktopWords::display);
    const QStringList symbols = mapped(macKeys, &DesktopWords::compactKey);
    const KeyCap::Form narrow{KeyCap::Form{}.fontSize, NarrowPaddingX, false};
    const ShortcutCaps forms[] = {
        {words, KeyCap::Form{}, 3, true},
        {words, narrow, NarrowSpacing, false},
        {symbols, narrow, NarrowSpacing, false},
    };
    for (const ShortcutCaps &caps : forms) {
        // Only the first form shares the face with the symbol, so only it loses symbolSlot from
        // the room.
        if (caps.width() <= faceWidth - (caps.besideSymbol ? symbolSlot : 0))
            return caps;
    }
    // Shrink the last form's text until it fits, as far as it stays readable.
    ShortcutCaps caps = forms[2];
    // The font stops shrinking at SmallestFontSize even if the caps are still wider than
    // faceWidth. For example, 7.2 becomes max(7, 6.7) = 7 and the loop ends.
    while (caps.width() > faceWidth && caps.form.fontSize > SmallestFontSize)
        caps.form.fontSize = std::max(SmallestFontSize, caps.form.fontSize - 0.5);
    return caps;
}
