// The least a 60 Hz pointer-and-modifier poll can cost: a bare Qt program that asks the desktop
// for the pointer once every 16 ms and does nothing else. idle_cost.py runs it beside Linnaro and
// reports the program's idle cost against it.
#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const std::unique_ptr<Desktop> desktop = createDesktop();
    QTimer poll;
    quint64 sink = 0;
    QObject::connect(&poll, &QTimer::timeout,
                     [&] { sink += desktop->pointerState().modifierFlags; });
    poll.start(16);
    return app.exec() + int(sink & 0);
}
