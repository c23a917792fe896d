#include "overlay/HintContent.h"

#include <QKeySequence>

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

QList<HintItem> toolHintItems(MeasureTool tool, bool snapToEdges, CaptureMode mode,
                              const QString &edgeProblem)
{
    using Kind = HintItem::Kind;
    const bool keys = mode != CaptureMode::HoldShift;
    QList<HintItem> items;
    if (keys || tool != MeasureTool::Line || snapToEdges) {
        QString name = title(tool);
        if (snapToEdges && tool != MeasureTool::Spacing)
            name += QStringLiteral(", snapping to edges");
        items += {{Kind::SecondaryText, QStringLiteral("·")}, {Kind::Text, name}};
    }
    if (keys) {
        for (MeasureTool other : allMeasureTools())
            items.append({Kind::KeyCap, QKeySequence(toolKey(other)).toString()});
        items.append({Kind::SecondaryText, QStringLiteral("to switch")});
        items.append({Kind::KeyCap, QStringLiteral("E")});
        items.append({Kind::SecondaryText, QStringLiteral("edges")});
    }
    if (!edgeProblem.isEmpty() && (readsScreenPixels(tool) || snapToEdges))
        items += {{Kind::SecondaryText, QStringLiteral("·")}, {Kind::SecondaryText, edgeProblem}};
    return items;
}
