/*
 * Builds the item lists for the hint chip. hintItems covers the capture mode, and toolHintItems
 * covers the current tool, edge snapping and any edge-reading problem. Words are translated in the
 * "HintContent" context, while key names and separators are fixed strings.
 */
#include "overlay/HintContent.h"

#include <QCoreApplication>
#include <QKeySequence>

QList<HintItem> hintItems(CaptureMode mode, HoldKey holdKey, const ToggleShortcut &shortcut)
{
    using Kind = HintItem::Kind;
    // HoldShift breaks out of the switch to the shared return below, as would any value not
    // listed.
    switch (mode) {
    case CaptureMode::Once:
        return {{Kind::Text,
                 QCoreApplication::translate("HintContent", "Drag across or down to measure once")},
                {Kind::KeyCap, QStringLiteral("esc")},
                {Kind::SecondaryText, QCoreApplication::translate("HintContent", "to cancel")}};
    case CaptureMode::Always:
        return {{Kind::Text, QCoreApplication::translate(
                                 "HintContent", "Click and drag across or down to measure")},
                {Kind::KeyCap, QStringLiteral("esc")},
                {Kind::SecondaryText, QCoreApplication::translate("HintContent", "to exit")}};
    case CaptureMode::HoldShift:
        break;
    }
    // The toggle shortcut's symbols are joined into a single key cap.
    return {{Kind::Text, QCoreApplication::translate("HintContent", "Hold")},
            {Kind::KeyCap, glyphs(holdKey)},
            {Kind::Text, QCoreApplication::translate("HintContent", "and drag to measure")},
            {Kind::SecondaryText, QStringLiteral("·")},
            {Kind::KeyCap, shortcut.symbols().join(QString())},
            {Kind::SecondaryText, QCoreApplication::translate("HintContent", "to exit")}};
}

QList<HintItem> toolHintItems(MeasureTool tool, bool snapToEdges, CaptureMode mode,
                              const QString &edgeProblem)
{
    using Kind = HintItem::Kind;
    // Tool and edge keys are listed in every mode except HoldShift.
    const bool keys = mode != CaptureMode::HoldShift;
    QList<HintItem> items;
    // The tool's name appears unless the mode is HoldShift with the Line tool and no snapping.
    if (keys || tool != MeasureTool::Line || snapToEdges) {
        QString name = title(tool);
        // The Spacing tool never gets the snapping suffix.
        if (snapToEdges && tool != MeasureTool::Spacing)
            name = QCoreApplication::translate("HintContent", "%1, snapping to edges").arg(name);
        items += {{Kind::SecondaryText, QStringLiteral("·")}, {Kind::Text, name}};
    }
    if (keys) {
        // There is one key cap per tool, in the order allMeasureTools gives.
        for (MeasureTool other : allMeasureTools())
            items.append({Kind::KeyCap, QKeySequence(toolKey(other)).toString()});
        items.append(
            {Kind::SecondaryText, QCoreApplication::translate("HintContent", "to switch")});
        items.append({Kind::KeyCap, QStringLiteral("E")});
        items.append({Kind::SecondaryText, QCoreApplication::translate("HintContent", "edges")});
    }
    // A problem is shown only when it is non-empty and the tool reads screen pixels or snapping is
    // on.
    if (!edgeProblem.isEmpty() && (readsScreenPixels(tool) || snapToEdges))
        items += {{Kind::SecondaryText, QStringLiteral("·")}, {Kind::SecondaryText, edgeProblem}};
    return items;
}
