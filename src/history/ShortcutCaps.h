#pragma once

#include "theme/KeyCap.h"

#include <QStringList>

// The key caps the Start/Stop capsule shows while hovered, in the widest form that fits its
// fixed face: the desktop's key names on normal caps beside the symbol; the same names on
// narrow caps using the whole face; the keys' short symbols on narrow caps; and, for a very
// long key name, those at a smaller size. The capsule never grows for them.
struct ShortcutCaps {
    QStringList texts;
    KeyCap::Form form;
    qreal spacing = 3;
    // Whether the capsule's symbol stays beside the caps (else the caps take the whole face).
    bool besideSymbol = true;

    qreal width() const;
    QList<QSizeF> capSizes() const;

    // macKeys as stored ("⌃", "⌥", "M"); faceWidth is the room inside the capsule's padding,
    // symbolSlot the room the symbol and its spacing take of it.
    static ShortcutCaps fit(const QStringList &macKeys, qreal faceWidth, qreal symbolSlot);
};
