#include "overlay/PollGate.h"
#include "FakeInputWatch.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

constexpr int Interval = PollGate::IntervalMs;
constexpr int Quiet = PollGate::QuietMs;

class PollGateTest : public ::testing::Test {
protected:
    FakeInputWatch watch;
    ManualClock clock;
    int polls = 0;
    bool busy = false;
    PollGate gate{watch, clock, [this] { ++polls; }, [this] { return busy; }};

    // Polls counted over the next ms of the manual clock.
    int pollsDuring(int ms)
    {
        const int before = polls;
        clock.advance(ms);
        return polls - before;
    }
};

} // namespace

TEST_F(PollGateTest, WithoutInputNothingIsEverScheduled)
{
    gate.start();
    EXPECT_EQ(pollsDuring(60'000), 0);
    EXPECT_FALSE(gate.isRunning());
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(PollGateTest, InputPollsAtOnceAndStopsAfterTheQuietSpell)
{
    gate.start();
    watch.input();
    EXPECT_EQ(pollsDuring(0), 1);
    const int spell = pollsDuring(Quiet);
    EXPECT_GE(spell, Quiet / Interval);
    EXPECT_LE(spell, Quiet / Interval + 1);
    pollsDuring(2 * Interval);
    EXPECT_FALSE(gate.isRunning());
    EXPECT_EQ(pollsDuring(10'000), 0);
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(PollGateTest, EachInputPollsAtOnceAndExtendsTheSpellWithoutAddingChains)
{
    gate.start();
    watch.input();
    clock.advance(200 + Interval / 2);
    // Each input polls on the next turn; a burst must not leave chains of polls side by side.
    for (int i = 0; i < 10; ++i)
        watch.input();
    EXPECT_EQ(pollsDuring(0), 1);
    EXPECT_EQ(pollsDuring(10 * Interval), 10);
    EXPECT_TRUE(gate.isRunning()); // long after the first input, but within the last one's spell
    clock.advance(Quiet);
    EXPECT_FALSE(gate.isRunning());
}

TEST_F(PollGateTest, BusyOwnerKeepsPollingWithoutInput)
{
    gate.start();
    watch.input();
    busy = true;
    EXPECT_GE(pollsDuring(5000), 5000 / Interval - 1);
    EXPECT_TRUE(gate.isRunning());

    busy = false;
    clock.advance(Quiet + 2 * Interval);
    EXPECT_FALSE(gate.isRunning());
}

TEST_F(PollGateTest, WithoutAWatchPollsOnTheFixedClockUntilStopped)
{
    watch.setWatching(false);
    gate.start();
    EXPECT_TRUE(gate.isFixed());
    EXPECT_EQ(pollsDuring(100 * Interval), 100);
    gate.stop();
    EXPECT_EQ(pollsDuring(10'000), 0);
}

TEST_F(PollGateTest, RestartDoesNotDoubleTheRate)
{
    watch.setWatching(false);
    gate.start();
    clock.advance(Interval / 2);
    gate.stop();
    gate.start();
    // The step of the first run is still pending; it must not poll beside the new one.
    EXPECT_EQ(pollsDuring(10 * Interval), 10);
}

TEST_F(PollGateTest, InputOutsideStartAndStopIsIgnored)
{
    watch.input();
    EXPECT_EQ(pollsDuring(1000), 0);
    gate.start();
    watch.input();
    gate.stop();
    EXPECT_EQ(pollsDuring(1000), 0);
}

TEST_F(PollGateTest, AWatchThatFailsWhileIdleFallsBackToTheFixedPoll)
{
    gate.start();
    watch.setWatching(false);
    watch.input(); // a failing watch says so once
    EXPECT_GE(pollsDuring(10'000), 10'000 / Interval - 1);
}
