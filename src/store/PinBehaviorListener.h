#pragma once

#include "store/PinBehavior.h"

// Told by Settings after every assignment of the pin behaviour (the overlay controller starts
// fading the pins on screen when it becomes Fade).
class PinBehaviorListener {
public:
    virtual ~PinBehaviorListener() = default;
    virtual void pinBehaviorChanged(PinBehavior behavior) = 0;
};
