#pragma once

#include "platform/Desktop.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <memory>

// One screen's pixels, one per device pixel, taken once when measuring starts so the edge tools
// can read what is on screen without asking the display server again.
struct ScreenPicture {
    // Format_RGB32 (0xffRRGGBB), image pixel (0, 0) at the screen's top-left; null without one.
    QImage image;
    // Device pixels per point.
    qreal scale = 1;
    // Why there is no picture, in one short line for the hint chip; empty with a picture.
    QString problem;

    bool isValid() const { return !image.isNull(); }
};

// Takes pictures of screens. The real one asks the display server for the root window's
// pixels; tests hand out fixture images.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // Called while none of the program's windows covers the screen with anything but its pins.
    virtual ScreenPicture grab(const ScreenInfo &screen) = 0;
    // Whether a picture costs a request to the desktop (a screenshot file written, a wait, perhaps
    // a question to the user): then one is taken only when a tool reads the screen.
    virtual bool asksTheDesktop() const { return false; }
};

// Wayland: the compositor's copy of the output; X11: the root window's pixels (MIT-SHM or
// xcb_get_image); elsewhere Qt's screen grab where the platform allows one; else pictures that
// say why none can be had.
std::unique_ptr<ScreenGrabber> createScreenGrabber();

class QScreen;
// What the screen shows right now, for a frozen backdrop, from the same sources. Null where none
// can be had: a missing picture is drawn as no backdrop, never as black.
QPixmap pictureOfScreen(QScreen *screen);
