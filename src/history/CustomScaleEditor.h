#pragma once

// Opens the small panel where the user types a custom scale ("1 pt = 0.0353 m"); accepting it
// saves the scale and counts in it.
class CustomScaleEditor {
public:
    virtual ~CustomScaleEditor() = default;
    virtual void editCustomScale() = 0;
};
