#pragma once

#include <QObject>
#include <functional>

class InputWatch;
class Scheduler;

// Decides when a 60 Hz poll runs. With a working input watch it runs only while something can
// change: from each input until a quiet spell after the last one, and for as long as the owner
// says it is busy (a chord held, a drag running). Then no timer fires at all. Without a watch it
// runs on the fixed clock, as long as it is started.
class PollGate : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 16; // about 1/60 s
    static constexpr int QuietMs = 250;

    // poll is the owner's tick; busy is asked after each tick whether to keep going.
    PollGate(InputWatch &watch, Scheduler &scheduler, std::function<void()> poll,
             std::function<bool()> busy, QObject *parent = nullptr);

    // Allows polling; the fixed poll begins one interval from now (the owner runs its first tick
    // itself). Nothing runs before start or after stop.
    void start();
    void stop();
    // Input happened, or something changed without input (a pin faded, a setting changed): poll
    // on the next turn of the event loop, then on through another quiet spell.
    void wake();

    bool isStarted() const { return m_started; }
    // A tick is scheduled.
    bool isRunning() const { return m_running; }
    bool isFixed() const;

private:
    void schedule(int delayMs);
    void step(quint64 generation);
    void dropPendingStep();

    InputWatch &m_watch;
    Scheduler &m_scheduler;
    std::function<void()> m_poll;
    std::function<bool()> m_busy;
    // Steps of an earlier run carry an older generation and do nothing.
    quint64 m_generation = 0;
    QObject *m_stepContext = nullptr;
    int m_quietTicksLeft = 0;
    bool m_started = false;
    bool m_running = false;
};
