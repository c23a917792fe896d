#pragma once

// Whether a compositing manager runs, so translucent windows show what lies beneath them.
// Without one, X11 paints their transparent parts black.
namespace Compositor {
// Asks the display server each time (one round trip on X11); true where compositing is built in.
bool isRunning();
} // namespace Compositor
