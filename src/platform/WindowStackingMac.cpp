#include "WindowStacking.h"

void WindowStacking::placeBelow(QWindow *, QWindow *)
{
    // Window levels keep the panels above the overlay here.
}

void WindowStacking::showOnAllWorkspaces(QWindow *)
{
    // Panels join every Space through their window level and collection behaviour.
}
