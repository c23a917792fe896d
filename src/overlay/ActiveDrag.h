#pragma once

#include "store/Axis.h"
#include "store/MeasureTool.h"

#include <QPointF>
#include <optional>

// The drag in progress on one screen, in the screen's local points.
struct ActiveDrag {
    // Where the drag started: clamped, rounded to the counting grid and snapped to pin ends.
    QPointF origin;
    // The latest pointer position: clamped and rounded to the counting grid, never snapped.
    QPointF current;
    // None until the drag has moved 3 points; then it never returns to none.
    std::optional<Axis> axis;
    // What the drag measures: Line (along the axis), Box or Free; the tool in use when it began.
    MeasureTool tool = MeasureTool::Line;

    friend bool operator==(const ActiveDrag &, const ActiveDrag &) = default;
};
