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

    QHash<QString, QImage> images;
    int grabs = 0;
};
