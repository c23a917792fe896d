#pragma once

#include "platform/Scheduler.h"

#include <QPointer>
#include <vector>

// A scheduler that runs steps only when the test advances time.
class ManualClock final : public Scheduler {
public:
    void runAfter(int delayMs, QObject *context, std::function<void()> step) override;

    // Runs every step due up to now + ms, in due order (ties in the order they were added);
    // steps added while advancing run too when they fall due in the window.
    void advance(int ms);
    qint64 now() const { return m_now; }
    int pendingCount() const { return int(m_steps.size()); }
    // Pending steps that would still run: those without a context or whose context still exists.
    int liveCount() const;

private:
    struct Step {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        bool hasContext;
        std::function<void()> run;
    };
    std::vector<Step> m_steps;
    qint64 m_now = 0;
    quint64 m_nextOrder = 0;
};
