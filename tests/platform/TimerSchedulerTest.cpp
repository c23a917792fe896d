/*
 * Checks that TimerScheduler::runAfter runs each step later on the event loop and not inside the
 * call. Steps run in the order they were queued, and several steps on one context all run. A step
 * whose context object was destroyed before its turn is dropped.
 */
#include "platform/Scheduler.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Turns the event loop until the condition holds (zero-delay steps need only a turn or two).
template <typename Condition> bool processEventsUntil(Condition condition)
{
    // The five-second bound makes a step that never runs fail the assertion instead of hanging the
    // test. The condition is checked once more after the loop, so a step that lands on the last
    // turn still counts.
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

} // namespace

TEST(TimerScheduler, RunsStepsLaterOnTheEventLoopInOrder)
{
    TimerScheduler scheduler;
    QObject context;
    QStringList log;
    scheduler.runAfter(0, &context, [&] { log << QStringLiteral("first"); });
    // A null context and a negative delay are both accepted, and the expected log keeps them in
    // queueing order among the zero-delay steps.
    scheduler.runAfter(0, nullptr, [&] { log << QStringLiteral("without context"); });
    scheduler.runAfter(-5, &context, [&] { log << QStringLiteral("negative delay"); });
    EXPECT_TRUE(log.isEmpty()); // never inline

    ASSERT_TRUE(processEventsUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, QStringList({QStringLiteral("first"), QStringLiteral("without context"),
                                QStringLiteral("negative delay")}));
}

TEST(TimerScheduler, StepOfADestroyedContextDoesNothing)
{
    TimerScheduler scheduler;
    auto doomed = std::make_unique<QObject>();
    QObject survivor;
    bool doomedRan = false;
    bool survivorRan = false;
    scheduler.runAfter(0, doomed.get(), [&] { doomedRan = true; });
    scheduler.runAfter(0, &survivor, [&] { survivorRan = true; });
    // The context is destroyed after its step is queued but before any event-loop turn, and that
    // is the case under test.
    doomed.reset();

    ASSERT_TRUE(processEventsUntil([&] { return survivorRan; }));
    // The extra turn after the survivor ran gives any leftover step one more chance, so the false
    // result shows the step was dropped rather than merely late.
    QCoreApplication::processEvents();
    EXPECT_FALSE(doomedRan);
}

TEST(TimerScheduler, LaterStepsDoNotCancelEarlierOnes)
{
    TimerScheduler scheduler;
    QObject context;
    int runs = 0;
    // These are three steps with the same context and delay, and a count of three shows that none
    // replaced an earlier one.
    for (int i = 0; i < 3; ++i)
        scheduler.runAfter(0, &context, [&] { ++runs; });
    ASSERT_TRUE(processEventsUntil([&] { return runs == 3; }));
}
