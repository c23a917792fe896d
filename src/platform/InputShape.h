#pragma once

class QRegion;
class QWindow;

// Where a window takes clicks. A translucent window takes them over its whole rectangle, even
// where it paints nothing; limiting input to what it draws lets clicks on the transparent rest
// reach the windows below.
namespace InputShape {
// Clicks inside `region` (logical coordinates of the window) go to the window, the rest pass
// through. An empty region gives the whole window back its input. Does nothing where the
// desktop already passes clicks through transparent pixels.
void set(QWindow *window, const QRegion &region);
} // namespace InputShape
