/*
 * Pure state changes and geometry for the practice pad. Widgets feed polls and mouse moves into
 * State through tick, dragChanged and dragEnded, and read it back through activeSegment,
 * instruction and instructionText. A drag is accepted only if the chord is held when a move first
 * reaches it. After that, moves only update dragCurrent. Ending the drag records the rounded
 * length when it exceeds LongestIgnoredLength.
 */
#include "onboarding/TryMeasureLogic.h"

#include "overlay/Rounding.h"

#include <QCoreApplication>
#include <QLineF>
#include <algorithm>
#include <cmath>

namespace TryMeasure {

std::optional<Segment> activeSegment(const State &state)
{
    if (!state.dragStart || !state.dragCurrent)
        return std::nullopt;
    const QPointF start = *state.dragStart;
    const QPointF current = *state.dragCurrent;
    const qreal dx = std::abs(current.x() - start.x());
    const qreal dy = std::abs(current.y() - start.y());
    // A drag from (10,10) to (40,25) gives dx 30 and dy 15, so the end is pulled to (40,10) and px
    // is 30; equal deltas stay horizontal.
    if (dx >= dy)
        return Segment{start, QPointF(current.x(), start.y()), Rounding::toInteger(dx)};
    return Segment{start, QPointF(start.x(), current.y()), Rounding::toInteger(dy)};
}

QPointF chipCentre(const Segment &segment)
{
    const qreal x = (segment.start.x() + segment.end.x()) / 2;
    // The chip is centred on the segment and ChipLift above its higher end, but clamped at the
    // top: a line at y 30 would put the chip at 6, so it is raised to 20.
    const qreal y = std::max(std::min(segment.start.y(), segment.end.y()) - ChipLift, ChipMinimumY);
    return {x, y};
}

bool isRecognisedDrag(QPointF press, QPointF current)
{
    return QLineF(press, current).length() >= MinimumDragDistance;
}

Instruction instruction(const State &state)
{
    // A result shows only between drags; while a drag is active this falls through to the other
    // cases.
    if (state.lastMeasured && !state.dragStart)
        return Instruction::Result;
    if (state.keysHeld)
        return Instruction::Holding;
    if (state.reminder)
        return Instruction::Reminder;
    return Instruction::Default;
}

QString instructionText(const State &state, const QString &label)
{
    switch (instruction(state)) {
    case Instruction::Result:
        return QCoreApplication::translate("TryMeasurePad",
                                           "Nice! You measured %1pt — try again or click Next.")
            .arg(*state.lastMeasured);
    case Instruction::Holding:
        return QCoreApplication::translate("TryMeasurePad",
                                           "Holding %1 — now click and drag across the card!")
            .arg(label);
    case Instruction::Reminder:
        return QCoreApplication::translate("TryMeasurePad",
                                           "Hold %1 first, then drag inside the box.")
            .arg(label);
    case Instruction::Default:
        break;
    }
    return QCoreApplication::translate("TryMeasurePad",
                                       "TRY IT — hold %1 and drag across the card:")
        .arg(label);
}

bool tick(State &state, bool held)
{
    bool changed = false;
    if (held != state.keysHeld) {
        state.keysHeld = held;
        changed = true;
    }
    // Holding the chord clears a pending reminder, because the user has now done what it asked.
    if (held && state.reminder) {
        state.reminder = false;
        changed = true;
    }
    return changed;
}

bool dragChanged(State &state, QPointF pressAt, QPointF current, bool held)
{
    // The first recognised move decides the drag. Without the chord it only raises the reminder,
    // reporting a change only the first time. With the chord the drag starts at the press point,
    // not at this move.
    if (!state.dragStart) {
        if (!held) {
            const bool changed = !state.reminder;
            state.reminder = true;
            return changed;
        }
        state.dragStart = pressAt;
        state.dragCurrent = current;
        state.reminder = false;
        return true;
    }
    // Once accepted, the chord no longer matters.
    const bool changed = state.dragCurrent != current;
    state.dragCurrent = current;
    return changed;
}

void dragEnded(State &state)
{
    // A segment of 9 or less leaves the previous result in place; either way the drag points are
    // cleared.
    if (const auto segment = activeSegment(state); segment && segment->px > LongestIgnoredLength)
        state.lastMeasured = segment->px;
    state.dragStart.reset();
    state.dragCurrent.reset();
}

} // namespace TryMeasure
