#pragma once

#include <QPointF>
#include <QString>
#include <optional>

// The practice pad's decisions, free of widgets: which segment a drag shows, where its chip
// sits, which sentence the status row reads and how ticks and drags change the pad's state.
// Points are the stage's own coordinates, origin top-left, y downward.
namespace TryMeasure {

// A drag is recognised once it has moved this far from the press.
constexpr qreal MinimumDragDistance = 2.0;
// Lengths above this (10 points or more after rounding) are recorded as a result.
constexpr qint64 LongestIgnoredLength = 9;
// The chip floats this far above the line, but never closer than ChipMinimumY to the top.
constexpr qreal ChipLift = 24.0;
constexpr qreal ChipMinimumY = 20.0;

struct Segment {
    QPointF start;
    QPointF end;
    qint64 px = 0;

    bool operator==(const Segment &) const = default;
};

struct State {
    bool keysHeld = false;
    std::optional<QPointF> dragStart;
    std::optional<QPointF> dragCurrent;
    std::optional<qint64> lastMeasured;
    bool reminder = false;

    bool operator==(const State &) const = default;
};

enum class Instruction { Result, Holding, Reminder, Default };

// The line locked to the dominant axis (a tie is horizontal), or none without a drag.
std::optional<Segment> activeSegment(const State &state);
// Centre of the value chip for a segment.
QPointF chipCentre(const Segment &segment);
// Whether a drag from press to current has gone far enough to be recognised.
bool isRecognisedDrag(QPointF press, QPointF current);

// The first case that applies: result, holding, reminder, default.
Instruction instruction(const State &state);
// The sentence for that case; label is the hold key's label ("Ctrl + Shift").
QString instructionText(const State &state, const QString &label);

// One poll: true when something the view shows changed.
bool tick(State &state, bool held);
// A recognised drag moved; pressAt is where the mouse went down. Returns true when the state
// changed.
bool dragChanged(State &state, QPointF pressAt, QPointF current, bool held);
// The recognised drag ended.
void dragEnded(State &state);

} // namespace TryMeasure
