#include "overlay/PollGate.h"

#include "platform/InputWatch.h"
#include "platform/Scheduler.h"

namespace {
constexpr int QuietTicks = (PollGate::QuietMs + PollGate::IntervalMs - 1) / PollGate::IntervalMs;
}

PollGate::PollGate(InputWatch &watch, Scheduler &scheduler, std::function<void()> poll,
                   std::function<bool()> busy, QObject *parent)
    : QObject(parent)
    , m_watch(watch)
    , m_scheduler(scheduler)
    , m_poll(std::move(poll))
    , m_busy(std::move(busy))
{
    connect(&m_watch, &InputWatch::inputHappened, this, &PollGate::wake);
}

bool PollGate::isFixed() const
{
    return !m_watch.isWatching();
}

void PollGate::start()
{
    if (m_started)
        return;
    m_started = true;
    // With a watch the first input wakes it; the owner runs its first tick itself.
    if (isFixed())
        schedule(IntervalMs);
}

void PollGate::stop()
{
    m_started = false;
    m_running = false;
    ++m_generation;
}

void PollGate::wake()
{
    if (!m_started)
        return;
    m_quietTicksLeft = QuietTicks;
    if (!m_running)
        schedule(0);
}

void PollGate::schedule(int delayMs)
{
    m_running = true;
    const quint64 generation = m_generation;
    m_scheduler.runAfter(delayMs, this, [this, generation] { step(generation); });
}

void PollGate::step(quint64 generation)
{
    if (generation != m_generation || !m_started)
        return;
    m_running = false;
    m_poll();
    // The tick may have stopped the owner, or woken the gate again.
    if (generation != m_generation || !m_started || m_running)
        return;
    if (isFixed() || m_busy()) {
        schedule(IntervalMs);
        return;
    }
    if (m_quietTicksLeft > 0) {
        --m_quietTicksLeft;
        schedule(IntervalMs);
    }
}
