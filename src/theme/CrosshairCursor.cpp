/*
 * Sets and clears the crosshair on a widget or a window; a null argument does nothing.
 */
#include "theme/CrosshairCursor.h"

#include <QCursor>
#include <QWidget>
#include <QWindow>

void CrosshairCursor::apply(QWidget *area)
{
    if (area)
        area->setCursor(kShape);
}

void CrosshairCursor::apply(QWindow *window)
{
    if (window)
        window->setCursor(kShape);
}

void CrosshairCursor::remove(QWidget *area)
{
    if (area)
        area->unsetCursor();
}

void CrosshairCursor::remove(QWindow *window)
{
    if (window)
        window->unsetCursor();
}

bool CrosshairCursor::isShown(const QWidget *area)
{
    // WA_SetCursor separates a cursor set on this widget from one inherited from a parent, which
    // cursor() would also report.
    return area && area->testAttribute(Qt::WA_SetCursor) && area->cursor().shape() == kShape;
}
