/*
 * Keeps scheduled steps unsorted and runs them only when advance is called, taking the earliest
 * due step each time, so steps added by a running step are seen too.
 */
#include "ManualClock.h"

#include <algorithm>

void ManualClock::runAfter(int delayMs, QObject *context, std::function<void()> step)
{
    // hasContext separates a step given no context from one whose context was destroyed; a
    // negative delay counts as zero.
    m_steps.push_back({m_now + std::max(0, delayMs), m_nextOrder++, context, context != nullptr,
                       std::move(step)});
}

int ManualClock::liveCount() const
{
    return int(std::count_if(m_steps.begin(), m_steps.end(),
                             [](const Step &step) { return !step.hasContext || step.context; }));
}

void ManualClock::advance(int ms)
{
    const qint64 end = m_now + ms;
    for (;;) {
        auto next =
            std::min_element(m_steps.begin(), m_steps.end(), [](const Step &a, const Step &b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == m_steps.end() || next->due > end)
            break;
        Step step = std::move(*next);
        m_steps.erase(next);
        m_now = step.due;
        if (!step.hasContext || step.context)
            step.run();
    }
    m_now = end;
}
