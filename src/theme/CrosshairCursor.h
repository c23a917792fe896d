#pragma once

#include <Qt>

class QWidget;
class QWindow;

// Shows the crosshair cursor over an area without taking its clicks.
//
// Qt chooses the cursor from the widget that receives the pointer, and a widget that lets
// mouse events through is never that widget; so rather than a transparent view laid on top,
// the crosshair is set on the area underneath (the overlay's catch layer, which takes the
// drags itself). Clicks stay exactly where they were. When the whole window lets clicks
// through to other programs, the cursor is the one of whatever lies below, as expected.
class CrosshairCursor {
public:
    static constexpr Qt::CursorShape kShape = Qt::CrossCursor;

    static void apply(QWidget *area);
    static void apply(QWindow *window);
    static void remove(QWidget *area);
    static void remove(QWindow *window);
    static bool isShown(const QWidget *area);
};
