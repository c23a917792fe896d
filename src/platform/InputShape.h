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

// A window covering a screen that lets clicks through (`through`) everywhere but on the controls
// it draws there (`keeps`, logical coordinates): those take clicks because they are on screen,
// whatever the window last decided about the pointer. Without `through` the window takes every
// click its mask lets it. Where the desktop cannot pass clicks through part of a window, the
// whole window lets them through and `keeps` is left to the caller.
void setClickThrough(QWindow *window, bool through, const QRegion &keeps);
} // namespace InputShape
