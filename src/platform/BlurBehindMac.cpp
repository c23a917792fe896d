#include "platform/BlurBehind.h"

// The panels' material is drawn by the program there; no window asks the window server to blur.
bool BlurBehind::isOffered()
{
    return false;
}

void BlurBehind::set(QWindow *, const QRegion &)
{}
