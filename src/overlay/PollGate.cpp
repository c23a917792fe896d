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
    dropPendingStep();
}

void PollGate::dropPendingStep()
{
    // The generation stops a step that is already due; releasing its context also cancels the
    // real timer behind it, so it does not wake the program for nothing.
    ++m_generation;
    if (m_stepContext)
        m_stepContext->deleteLater();
    m_stepContext = nullptr;
}

void PollGate::wake()
{
    if (!m_started)
        return;
    m_quietTicksLeft = QuietTicks;
    // Poll at once even while running: a key that completes a chord must not wait for the next
    // interval. The pending step of the old chain is dropped.
    dropPendingStep();
    schedule(0);
}

void PollGate::schedule(int delayMs)
{
    m_running = true;
    if (!m_stepContext)
        m_stepContext = new QObject(this);
    const quint64 generation = m_generation;
    m_scheduler.runAfter(delayMs, m_stepContext, [this, generation] { step(generation); });
}

void PollGate::step(quint64 generation)
{
    if (generation != m_generation || !m_started)
        return;
    m_running = false;
    m_poll();
    // The tick may have stopped the owner, or woken the gate again.
    if (generation != m_generation || !m_started)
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
