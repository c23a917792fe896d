/*
 * Shared setup for the calibration tests: real Settings written to an ini file in a temporary
 * directory, plus a builder for ScreenInfo values. Each CalibrationStores has its own directory,
 * and its file lasts only as long as the object.
 */
#pragma once

#include "FakeLoginItem.h"
#include "platform/Desktop.h"
#include "platform/TaskbarPolicy.h"
#include "store/IniFileDefaults.h"
#include "store/Settings.h"

#include <QFile>
#include <QTemporaryDir>

// Settings over a scratch file, and screens as a desktop would describe them.
struct CalibrationStores {
    QTemporaryDir dir;
    // Members are built in declaration order, so the directory exists before the path, the storage
    // and the settings refer to it.
    QString path = dir.filePath(QStringLiteral("settings.ini"));
    IniFileDefaults storage{path};
    FakeLoginItem loginItem;
    TaskbarPolicy taskbar;
    Settings settings{storage, loginItem, taskbar};

    QByteArray fileText() const
    {
        QFile file(path);
        // A file that cannot be read, or has not been written yet, reads as empty, so contents
        // taken before and after can still be compared.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// 1280 × 800 points at `scale`, reporting `physicalSize` millimetres (empty: none).
inline ScreenInfo calibrationScreen(qreal scale = 1.0, QSizeF physicalSize = {},
                                    QString identity = QStringLiteral("Maker/Model/1"),
                                    QRect geometry = QRect(0, 0, 1280, 800))
{
    ScreenInfo screen;
    screen.name = QStringLiteral("DP-1");
    screen.geometry = geometry;
    // The available area is the whole screen, as if no panel took any room.
    screen.availableGeometry = geometry;
    screen.devicePixelRatio = scale;
    screen.physicalSize = physicalSize;
    screen.identity = std::move(identity);
    return screen;
}
