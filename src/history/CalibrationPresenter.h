#pragma once

// Opens the calibration of the screen under the pointer: the user drags along an object of
// known length held against it.
class CalibrationPresenter {
public:
    virtual ~CalibrationPresenter() = default;
    virtual void calibrate() = 0;
};
