#include "overlay/HintContent.h"

QList<HintItem> hintItems(CaptureMode mode, HoldKey holdKey, const ToggleShortcut &shortcut)
{
    using Kind = HintItem::Kind;
    switch (mode) {
    case CaptureMode::Once:
        return {{Kind::Text, QStringLiteral("Drag across or down to measure once")},
                {Kind::KeyCap, QStringLiteral("esc")},
                {Kind::SecondaryText, QStringLiteral("to cancel")}};
    case CaptureMode::Always:
        return {{Kind::Text, QStringLiteral("Click and drag across or down to measure")},
                {Kind::KeyCap, QStringLiteral("esc")},
                {Kind::SecondaryText, QStringLiteral("to exit")}};
    case CaptureMode::HoldShift:
        break;
    }
    return {{Kind::Text, QStringLiteral("Hold")},
            {Kind::KeyCap, glyphs(holdKey)},
            {Kind::Text, QStringLiteral("and drag to measure")},
            {Kind::SecondaryText, QStringLiteral("·")},
            {Kind::KeyCap, shortcut.symbols().join(QString())},
            {Kind::SecondaryText, QStringLiteral("to exit")}};
}
