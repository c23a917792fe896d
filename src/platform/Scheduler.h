#pragma once

#include <QObject>
#include <functional>

// Runs delayed steps on the main thread. Steps are independent: a later step never cancels an
// earlier one. A step whose context object is gone by the time it is due does nothing.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void runAfter(int delayMs, QObject *context, std::function<void()> step) = 0;
};

// The real scheduler, backed by single-shot QTimers.
class TimerScheduler final : public Scheduler {
public:
    void runAfter(int delayMs, QObject *context, std::function<void()> step) override;
};
