#pragma once

#include "SelfTestReport.h"

#include <QList>

class OverlayController;
class QWidget;
class QWindow;
class TrayIcon;

// The program's --self-test: what the running program made, read from the objects and, where
// the desktop has them, from its native windows.
namespace SelfTest {
struct Panel {
    QString name;
    const QWidget *window = nullptr; // null: not built
};

SelfTestReport inspect(const TrayIcon &tray, const OverlayController &overlay,
                       const QList<Panel> &panels);
// Where the window is, then what the desktop's own window says of itself (macOS: class,
// level, collection behaviour, whether a click activates the program).
QStringList windowFacts(QWindow *window);
} // namespace SelfTest
