#pragma once

class QRegion;
class QWindow;

// The desktop's blur behind a translucent window, where it offers one. On X11 a compositor that
// blurs (KWin, also under Wayland for X clients) announces it by a property named
// _KDE_NET_WM_BLUR_BEHIND_REGION on the root window, and blurs what lies behind the region a
// window lists in that same property.
namespace BlurBehind {
// Whether the desktop says it blurs behind windows; asked of the display server each time.
bool isOffered();
// Blurs behind `region` (logical coordinates of the window); an empty region asks for no blur.
void set(QWindow *window, const QRegion &region);
} // namespace BlurBehind
