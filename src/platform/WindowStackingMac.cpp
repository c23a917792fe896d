#include "WindowStacking.h"

void WindowStacking::placeBelow(QWindow *, QWindow *)
{
    // Window levels keep the panels above the overlay here.
}
