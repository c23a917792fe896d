#pragma once

#include <QList>
#include <QString>
#include <optional>

// What a drag or a click measures while the overlay measures. Line is the axis-locked line the
// program always had; Box a rectangle's width and height; Spacing the gaps between the edges
// around the pointer; Free a line at any angle.
enum class MeasureTool { Line, Box, Spacing, Free };

// Every tool in the order menus and the hint list them.
QList<MeasureTool> allMeasureTools();
// Persisted form: "line", "box", "spacing", "free".
QString rawValue(MeasureTool tool);
std::optional<MeasureTool> measureToolFromRawValue(const QString &raw);
// The menu title: "Line", "Box", "Spacing", "Free".
QString title(MeasureTool tool);
// The key that picks the tool while measuring (Qt::Key_L, _B, _S, _F).
int toolKey(MeasureTool tool);
// Whether the tool reads the picture of the screen (and so needs one).
bool readsScreenPixels(MeasureTool tool);
