#include "InputShape.h"

void InputShape::set(QWindow *, const QRegion &)
{
    // A non-opaque window lets clicks on its transparent pixels through by itself.
}
