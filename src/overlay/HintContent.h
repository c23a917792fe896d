#pragma once

#include "store/CaptureMode.h"
#include "store/HoldKey.h"
#include "store/ToggleShortcut.h"

#include <QList>
#include <QString>

// What the instruction chip says in each capture mode, after its "scope" icon. Texts are the
// program's own (macOS wording); they go through DesktopWords only when drawn.
struct HintItem {
    enum class Kind { Text, SecondaryText, KeyCap };
    Kind kind = Kind::Text;
    QString text;

    friend bool operator==(const HintItem &, const HintItem &) = default;
};

QList<HintItem> hintItems(CaptureMode mode, HoldKey holdKey, const ToggleShortcut &shortcut);
