#pragma once

#include "platform/ScreenPicture.h"

#include <QHash>

// Hands out the picture set for a screen (by name), or one that says why there is none.
class FakeScreenGrabber final : public ScreenGrabber {
public:
    ScreenPicture grab(const ScreenInfo &screen) override
    {
        ++grabs;
        ScreenPicture picture;
        picture.scale = screen.devicePixelRatio;
        picture.image = images.value(screen.name);
        if (picture.image.isNull())
            picture.problem = QStringLiteral("No picture");
        return picture;
    }

    bool asksTheDesktop() const override { return asks; }

    QHash<QString, QImage> images;
    int grabs = 0;
    // Pictures cost a request to the desktop, as the portal's screenshots do.
    bool asks = false;
};
