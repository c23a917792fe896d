/*
 * Checks ManualClock, where time moves only through advance(). runAfter queues a step due at now
 * plus the delay, bound to an optional context object. advance runs the steps due within the
 * window in due order, setting now to each step's due time while it runs and to the window's end
 * afterwards.
 */
#include "ManualClock.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

TEST(ManualClock, RunsStepsOnlyWhenTheirTimeIsReached)
{
    ManualClock clock;
    QObject context;
    QStringList log;
    clock.runAfter(4000, &context, [&] { log << QStringLiteral("fade"); });
    clock.runAfter(140, &context, [&] { log << QStringLiteral("feedback"); });
    EXPECT_EQ(clock.pendingCount(), 2);

    clock.advance(139);
    EXPECT_TRUE(log.isEmpty());
    // The due time 140 equals now, so a step runs once its time is reached exactly.
    clock.advance(1);
    EXPECT_EQ(log, QStringList{QStringLiteral("feedback")});
    EXPECT_EQ(clock.now(), 140);

    clock.advance(10000);
    EXPECT_EQ(log, QStringList({QStringLiteral("feedback"), QStringLiteral("fade")}));
    EXPECT_EQ(clock.now(), 10140);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST(ManualClock, RunsStepsInDueOrderAndTiesInInsertionOrder)
{
    ManualClock clock;
    QString order;
    clock.runAfter(300, nullptr, [&] { order += u'c'; });
    clock.runAfter(100, nullptr, [&] { order += u'a'; });
    clock.runAfter(100, nullptr, [&] { order += u'b'; });
    clock.runAfter(0, nullptr, [&] { order += u'0'; });
    clock.runAfter(-50, nullptr, [&] { order += u'n'; }); // counts as now
    // A zero advance still runs what is due now: the zero and the negative delay both land at 0
    // and run in insertion order.
    clock.advance(0);
    EXPECT_EQ(order, QStringLiteral("0n"));
    clock.advance(300);
    EXPECT_EQ(order, QStringLiteral("0nabc"));
}

TEST(ManualClock, StepsAddedWhileAdvancingRunWhenDueInTheWindow)
{
    ManualClock clock;
    QList<qint64> times;
    clock.runAfter(100, nullptr, [&] {
        times << clock.now();
        clock.runAfter(50, nullptr, [&] { times << clock.now(); });  // due at 150
        clock.runAfter(500, nullptr, [&] { times << clock.now(); }); // due at 600
    });
    clock.advance(200);
    // The step made at 100 with a delay of 50 is due at 150, inside the window ending at 200, so
    // the same advance runs it; the one due at 600 stays pending.
    EXPECT_EQ(times, QList<qint64>({100, 150}));
    EXPECT_EQ(clock.pendingCount(), 1);
    clock.advance(400);
    EXPECT_EQ(times, QList<qint64>({100, 150, 600}));
}

TEST(ManualClock, StepOfADestroyedContextDoesNothingButOthersRun)
{
    ManualClock clock;
    auto doomed = std::make_unique<QObject>();
    bool doomedRan = false;
    bool contextFreeRan = false;
    clock.runAfter(10, doomed.get(), [&] { doomedRan = true; });
    clock.runAfter(10, nullptr, [&] { contextFreeRan = true; });
    doomed.reset();
    clock.advance(10);
    EXPECT_FALSE(doomedRan);
    EXPECT_TRUE(contextFreeRan);
    EXPECT_EQ(clock.pendingCount(), 0);
}
