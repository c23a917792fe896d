#pragma once

#include "store/CaptureMode.h"
#include "store/HoldKey.h"
#include "store/MeasureTool.h"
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

// What follows them about the tools: the tool in use (in hold mode only once another than Line
// or Snap to Edges was chosen), the keys that switch tools where the overlay has the keyboard
// (not in hold mode: the chord held down would turn them into the application's shortcuts), and
// why the edge tools are off when one is in use and no picture of the screen could be had.
QList<HintItem> toolHintItems(MeasureTool tool, bool snapToEdges, CaptureMode mode,
                              const QString &edgeProblem);
