#pragma once

#include <QString>

class QWidget;

// Says an action that changes nothing on screen but a brief check mark (a copy) to assistive
// technology: a live notification in the window of `source` takes the text as its name.
namespace Announcer {
void announce(QWidget *source, const QString &text);
// The notification object of a window, or null before anything was announced there.
QWidget *liveRegion(QWidget *window);
} // namespace Announcer
