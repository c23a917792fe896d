#include "InputShape.h"

#include <QWindow>

void InputShape::set(QWindow *, const QRegion &)
{
    // A non-opaque window lets clicks on its transparent pixels through by itself.
}

void InputShape::setClickThrough(QWindow *window, bool through, const QRegion &)
{
    // All or nothing here: the owner takes clicks on its controls while the pointer is on them.
    if (window && window->flags().testFlag(Qt::WindowTransparentForInput) != through)
        window->setFlag(Qt::WindowTransparentForInput, through);
}
