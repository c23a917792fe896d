#pragma once

// Told by a screen model after each kept measurement (the overlay controller disarms once mode).
class MeasurementObserver {
public:
    virtual ~MeasurementObserver() = default;
    virtual void measurementFinished() = 0;
};
