/*
 * Drives HotKey and HotKeyRegistry against FakeHotKeyBackend, which records each grab and ungrab
 * and lets a test press a combination. A press only queues the action on the ManualClock, and
 * nextTurn runs it. The tests cover checks on key and mask values, refusals, several HotKeys
 * sharing one combination, actions that replace their own HotKey, and nested suspensions. A final
 * test uses the real platform backend.
 */
#include "hotkey/HotKey.h"

#include "FakeHotKeyBackend.h"
#include "ManualClock.h"
#include "hotkey/HotKeyBackend.h"
#include "hotkey/HotKeyRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// GoogleTest uses this to print HotKeyCombo values in failed EXPECT_EQ messages.
void PrintTo(const HotKeyCombo &combo, std::ostream *out)
{
    *out << "{" << combo.keyCode << ", " << combo.modifiers << "}";
}

namespace {

constexpr qint64 KeyM = 46;
constexpr qint64 KeyR = 15;
constexpr qint64 ControlOption = 6144;
constexpr HotKeyCombo ControlOptionM{46, 6144};
constexpr HotKeyCombo ControlOptionR{15, 6144};

class HotKeyTest : public ::testing::Test {
protected:
    // m_backend is a plain pointer into the backend that the registry now owns, so it is valid
    // only while m_registry lives.
    HotKeyTest()
    {
        auto backend = std::make_unique<FakeHotKeyBackend>();
        m_backend = backend.get();
        m_registry = std::make_unique<HotKeyRegistry>(std::move(backend), m_clock);
    }

    // Runs what a press queued for the next turn of the event loop.
    void nextTurn() { m_clock.advance(0); }

    ManualClock m_clock;
    FakeHotKeyBackend *m_backend = nullptr;
    std::unique_ptr<HotKeyRegistry> m_registry;
};

TEST_F(HotKeyTest, PressRunsTheActionOnceOnALaterTurn)
{
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    ASSERT_TRUE(hotKey.isRegistered());
    EXPECT_EQ(m_backend->grabbed, std::set<HotKeyCombo>{ControlOptionM});

    // The press only queues the action; it runs on the next clock turn and not again on later
    // turns.
    m_backend->press(ControlOptionM);
    EXPECT_EQ(runs, 0) << "the action must not run inside the desktop's event dispatch";
    nextTurn();
    EXPECT_EQ(runs, 1);
    nextTurn();
    EXPECT_EQ(runs, 1);

    // Two presses before one turn run the action twice, taking runs from 1 to 3.
    m_backend->press(ControlOptionM);
    m_backend->press(ControlOptionM);
    nextTurn();
    EXPECT_EQ(runs, 3);
}

TEST_F(HotKeyTest, CombinationsRunOnlyTheirOwnAction)
{
    int mRuns = 0;
    int rRuns = 0;
    HotKey m(*m_registry, KeyM, ControlOption, [&] { ++mRuns; });
    HotKey r(*m_registry, KeyR, ControlOption, [&] { ++rRuns; });

    m_backend->press(ControlOptionR);
    nextTurn();
    EXPECT_EQ(mRuns, 0);
    EXPECT_EQ(rRuns, 1);
}

TEST_F(HotKeyTest, RefusedCombinationIsSilentAndNeverGivenBack)
{
    // The fake refuses this combination, so the grab fails.
    m_backend->refused.insert(ControlOptionM);
    int runs = 0;
    {
        HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
        EXPECT_FALSE(hotKey.isRegistered());
        m_backend->press(ControlOptionM);
        nextTurn();
    }
    EXPECT_EQ(runs, 0);
    // A grab that failed is never ungrabbed when its HotKey goes.
    EXPECT_TRUE(m_backend->ungrabCalls.empty());

    // Once the other program lets go, a new HotKey for it works.
    m_backend->refused.clear();
    HotKey retry(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    EXPECT_TRUE(retry.isRegistered());
}

TEST_F(HotKeyTest, ValuesTheSystemCannotTakeAreRefusedWithoutAskingIt)
{
    struct Case {
        const char *name;
        qint64 keyCode;
        qint64 modifiers;
    };
    // 4294967296 is 2^32, one past the largest 32-bit value.
    const Case cases[] = {
        {"negative key code", -1, ControlOption},
        {"key code above 32 bits", 4294967296LL, ControlOption},
        {"negative mask", KeyM, -1},
        {"mask above 32 bits", KeyM, 4294967296LL + ControlOption},
        {"no modifier would take the plain key from everyone", KeyM, 0},
        {"only bits that are not modifiers", KeyM, 1024 | 1},
    };
    for (const Case &c : cases) {
        HotKey hotKey(*m_registry, c.keyCode, c.modifiers, [] {});
        EXPECT_FALSE(hotKey.isRegistered()) << c.name;
    }
    // None of these values reach the backend.
    EXPECT_TRUE(m_backend->grabCalls.empty());
}

TEST_F(HotKeyTest, SystemIsAskedForTheModifiersOnlyAndTheFullUnsignedRange)
{
    // Bit 1024 is not passed to the backend: the grab asks only for 6144.
    HotKey capsLockBitSet(*m_registry, KeyM, ControlOption | 1024, [] {});
    // The largest 32-bit key code is accepted, and an all-ones mask keeps only bits 256, 512, 2048
    // and 4096.
    HotKey largest(*m_registry, 4294967295LL, 4294967295LL, [] {});

    const std::vector<HotKeyCombo> expected{ControlOptionM, {4294967295U, 256 | 512 | 2048 | 4096}};
    EXPECT_EQ(m_backend->grabCalls, expected);
}

TEST_F(HotKeyTest, NewHotKeyBeforeReleasingOldOneForSameCombinationKeepsOneRegistration)
{
    int oldRuns = 0;
    int newRuns = 0;
    auto current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++oldRuns; });
    // The second HotKey exists before the first is destroyed, so the combination is never let go
    // in between.
    current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++newRuns; });

    EXPECT_TRUE(current->isRegistered());
    EXPECT_EQ(m_backend->grabCalls.size(), 1u);
    EXPECT_TRUE(m_backend->ungrabCalls.empty());

    m_backend->press(ControlOptionM);
    nextTurn();
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 1);

    // The ungrab comes only when the last HotKey for the combination goes.
    current.reset();
    EXPECT_EQ(m_backend->ungrabCalls, std::vector<HotKeyCombo>{ControlOptionM});
}

TEST_F(HotKeyTest, WhileTwoHotKeysShareACombinationOnlyTheNewestRuns)
{
    int olderRuns = 0;
    int newerRuns = 0;
    // HotKeys on one combination stack: presses go to the newest, and removing it hands presses
    // back to the one below.
    HotKey older(*m_registry, KeyM, ControlOption, [&] { ++olderRuns; });
    {
        HotKey newer(*m_registry, KeyM, ControlOption, [&] { ++newerRuns; });
        m_backend->press(ControlOptionM);
        nextTurn();
        EXPECT_EQ(newerRuns, 1);
        EXPECT_EQ(olderRuns, 0);
    }
    // The older one takes over again when the newer goes.
    m_backend->press(ControlOptionM);
    nextTurn();
    EXPECT_EQ(olderRuns, 1);
    EXPECT_EQ(newerRuns, 1);
    EXPECT_TRUE(m_backend->ungrabCalls.empty());
}

TEST_F(HotKeyTest, ReleasingEndsTheRegistrationAndDropsAPressStillQueued)
{
    int runs = 0;
    auto hotKey = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    m_backend->press(ControlOptionM);
    // The press is still queued when its HotKey goes, and the queued run must be dropped.
    hotKey.reset();

    EXPECT_EQ(m_backend->ungrabCalls, std::vector<HotKeyCombo>{ControlOptionM});
    EXPECT_TRUE(m_backend->grabbed.empty());
    nextTurn();
    EXPECT_EQ(runs, 0) << "the action may capture objects that went away with its HotKey";
}

TEST_F(HotKeyTest, ActionMayReplaceItsOwnHotKey)
{
    std::unique_ptr<HotKey> current;
    std::vector<std::string> log;
    std::function<void()> action;
    // The action destroys the HotKey that owns it, then still uses its own captured state.
    action = [&, name = std::string(64, 'x')] {
        current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, action);
        log.push_back(name);
    };
    current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, action);

    m_backend->press(ControlOptionM);
    nextTurn();
    m_backend->press(ControlOptionM);
    nextTurn();

    EXPECT_EQ(log, std::vector<std::string>(2, std::string(64, 'x')));
    EXPECT_TRUE(current->isRegistered());
    // Replacing a HotKey with one for the same combination keeps the single grab, even when done
    // from inside the action.
    EXPECT_EQ(m_backend->grabCalls.size(), 1u);
    EXPECT_TRUE(m_backend->ungrabCalls.empty());
}

TEST_F(HotKeyTest, ActionMayChangeItsOwnHotKeyToAnotherCombination)
{
    std::unique_ptr<HotKey> current;
    int rRuns = 0;
    current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] {
        current = std::make_unique<HotKey>(*m_registry, KeyR, ControlOption, [&] { ++rRuns; });
    });

    m_backend->press(ControlOptionM);
    nextTurn();
    // M is given up once its HotKey is replaced, leaving only R grabbed.
    EXPECT_EQ(m_backend->grabbed, std::set<HotKeyCombo>{ControlOptionR});
    m_backend->press(ControlOptionR);
    nextTurn();
    EXPECT_EQ(rRuns, 1);
}

TEST_F(HotKeyTest, HotKeyOutlivingItsRegistryIsHarmless)
{
    int runs = 0;
    auto hotKey = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    // m_backend points into the destroyed registry from here on, and the test does not touch it
    // again.
    m_registry.reset(); // also destroys the fake backend: no presses can come any more
    hotKey.reset();
    nextTurn();
    EXPECT_EQ(runs, 0);
}

TEST_F(HotKeyTest, SuspendingGivesTheKeysBackUntilTheLastSuspensionEnds)
{
    int runs = 0;
    auto current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    // Suspensions nest: the keys come back only when both have ended.
    auto outer = m_registry->suspend();
    auto inner = m_registry->suspend();
    EXPECT_TRUE(m_backend->grabbed.empty()) << "a recorder must receive the current shortcut";
    m_backend->press(ControlOptionM);
    nextTurn();
    EXPECT_EQ(runs, 0);

    // The recorded shortcut replaces the current one while still suspended.
    auto recorded = std::make_unique<HotKey>(*m_registry, KeyR, ControlOption, [&] { ++runs; });
    current.reset();
    // A HotKey made during a suspension reports itself registered, but it is not grabbed until the
    // suspension ends.
    EXPECT_TRUE(recorded->isRegistered());
    EXPECT_TRUE(m_backend->grabbed.empty());

    inner.reset();
    EXPECT_TRUE(m_backend->grabbed.empty());
    outer.reset();
    // Only R comes back, because M's HotKey was destroyed during the suspension.
    EXPECT_EQ(m_backend->grabbed, std::set<HotKeyCombo>{ControlOptionR});
    m_backend->press(ControlOptionR);
    nextTurn();
    EXPECT_EQ(runs, 1);
}

TEST(HotKeyBackendTest, DesktopWithoutKeyGrabRefusesQuietly)
{
    // Tests run on Qt's offscreen platform, which has no system-wide key grab.
    ManualClock clock;
    // HotKeyBackend::create() chooses the backend for the running platform.
    HotKeyRegistry registry(HotKeyBackend::create(), clock);
    HotKey hotKey(registry, KeyM, ControlOption, [] {});
    EXPECT_FALSE(hotKey.isRegistered());
}

} // namespace
