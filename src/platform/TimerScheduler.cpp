#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

void TimerScheduler::runAfter(int delayMs, QObject *context, std::function<void()> step)
{
    if (!step)
        return;
    // Without a context the step belongs to the application; with one, Qt drops the step when
    // the context is destroyed before it is due.
    QObject *owner = context ? context : QCoreApplication::instance();
    QTimer::singleShot(std::max(0, delayMs), owner, std::move(step));
}
