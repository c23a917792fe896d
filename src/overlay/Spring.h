#pragma once

#include <QtGlobal>

// A damped spring as views animate with: `response` is the period of the undamped oscillation
// in seconds, `damping` the damping fraction (below 1 it overshoots once or twice). Starts at
// rest at 0 and settles on 1.
struct Spring {
    qreal response = 0.5;
    qreal damping = 1.0;

    // Position at `seconds` after the start: 0 at the start, tending to 1.
    qreal progress(qreal seconds) const;
    // When it is within a thousandth of its target for good.
    qreal settleSeconds() const;
};
