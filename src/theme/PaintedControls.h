#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

// A control a widget paints itself rather than hosting a child widget for (a history row's copy
// pill, a pin's close button), described for assistive technology.
struct PaintedControl {
    QAccessible::Role role = QAccessible::Button;
    QString name;
    QString value; // an editable field's text
    QRect rect;    // in the widget's coordinates
    bool pressable = true;
    bool focused = false;
    QList<PaintedControl> children;
};

// Implemented by a widget whose controls are painted. Its accessible interface lists them as its
// children (PaintedControlsAccessible), and pressing one through the accessibility bus does what
// a click on it does. A path is the index of a control, then of its child, and so on.
class PaintedControls {
public:
    virtual ~PaintedControls() = default;
    virtual QList<PaintedControl> paintedControls() const = 0;
    virtual void pressPaintedControl(const QList<int> &path) = 0;
};
