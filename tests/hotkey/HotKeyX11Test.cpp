// Runs against a real X server (tests/support/with-xvfb.sh starts one); key presses come from
// xdotool, a second X connection plays the other program.
#include "hotkey/HotKey.h"

#include "OtherX11Client.h"
#include "hotkey/HotKeyBackend.h"
#include "hotkey/HotKeyRegistry.h"
#include "platform/Scheduler.h"
#include "platform/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Upper bound on every wait in these tests. waitFor and pressUntilRun both default to it, so a
// lost event fails the test after five seconds instead of hanging it.
constexpr int DeadlineMs = 5000;
// How long one press may take to arrive before it is sent again (keyboard remap only).
constexpr int RetryMs = 300;

// Key and modifier codes in the form HotKey takes. Every ⌃⌥M shortcut here pairs KeyM with
// ControlOption, and the probe pairs KeyP with ControlOption.
constexpr qint64 KeyM = 46;
constexpr qint64 KeyP = 35;
constexpr qint64 ControlOption = 6144;

// The first two columns written to the spare key when M is moved, so the moved key types m plain
// and M with Shift.
constexpr xcb_keysym_t XkM = 'm';
constexpr xcb_keysym_t XkUpperM = 'M';
// Looked up through modifierMaskOf because the modifier bit that Num Lock sits on depends on the
// display's modifier mapping.
constexpr xcb_keysym_t XkNumLock = 0xff7f;
// The X modifier mask the other client uses to collide with the shortcut's ⌃⌥ on the server side.
constexpr uint16_t ControlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

// Every message Qt prints while a test runs; an X error reaching Qt's handler shows up here.
QStringList &qtMessages()
{
    // A function-local static, so that recordMessage, a plain function with no captured state, can
    // reach the list. SetUp empties it before each test.
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    // Only appends. TearDown scans the list after the previous handler is back in place.
    qtMessages().push_back(message);
}

bool pressKeys(const QStringList &keys)
{
    // Runs xdotool synchronously. Several keys in one call are pressed one after another. A run
    // that fails, or that cannot start, gives a nonzero result and so returns false.
    return QProcess::execute(QStringLiteral("xdotool"), QStringList{"key"} + keys) == 0;
}

// Counts the M key events that reach a widget (the modifiers pressed before it reach it anyway).
class KeyMCounter : public QObject {
public:
    // Presses and releases are both counted, so one typed M adds 2.
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_M)
            ++count;
        // Returning false passes every event on to the window, so the counter only watches.
        return false;
    }
};

// Each test gets a fresh registry on the real backend, a ⌃⌥P probe shortcut and a second X
// connection (m_other) that holds keys the way another program would.
class HotKeyX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Checked first. xdotool and the second connection talk to an X display, so under any
        // other Qt platform these tests would exercise nothing.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run this test through tests/support/with-xvfb.sh";
        qtMessages().clear();
        // Installed before the registry is built, so X errors raised while registering are
        // recorded as well.
        m_previousHandler = qInstallMessageHandler(recordMessage);
        // m_scheduler is declared before m_registry, so it is constructed before the registry and
        // destroyed after it.
        m_registry = std::make_unique<HotKeyRegistry>(HotKeyBackend::create(), m_scheduler);
        // A second shortcut whose action proves that every press sent before it was handled.
        m_probe =
            std::make_unique<HotKey>(*m_registry, KeyP, ControlOption, [this] { ++m_probeRuns; });
        // Every settle depends on the probe. If it cannot be registered, the test stops here
        // rather than timing out later.
        ASSERT_TRUE(m_probe->isRegistered());
    }

    void TearDown() override
    {
        // The probe was built on *m_registry, so it is released before the registry.
        m_probe.reset();
        m_registry.reset();
        // Lets events queued by the releases run while recordMessage is still installed, so any X
        // error they cause is still caught below.
        QCoreApplication::processEvents();
        qInstallMessageHandler(m_previousHandler);
        // Any message mentioning an XCB error, from any point in the test, fails the test here.
        for (const QString &message : qtMessages())
            EXPECT_FALSE(message.contains(QStringLiteral("XCB error"))) << message.toStdString();
    }

    bool waitFor(const std::function<bool()> &condition, int timeoutMs = DeadlineMs)
    {
        // qWaitFor runs the event loop while it waits, which is what lets the native key events
        // reach the registry at all.
        return QTest::qWaitFor(condition, timeoutMs);
    }

    // Presses ⌃⌥M, then the probe; once the probe's action ran, the ⌃⌥M press was dealt with.
    void pressControlOptionMAndSettle()
    {
        // The wait below needs the probe count to rise past this snapshot, so a probe run from an
        // earlier settle does not count.
        const int probeRuns = m_probeRuns;
        ASSERT_TRUE(pressKeys({"ctrl+alt+m"}));
        ASSERT_TRUE(pressKeys({"ctrl+alt+p"}));
        // Only the probe's run is awaited. The caller then reads its own counter, which by this
        // point has already seen the ⌃⌥M press.
        ASSERT_TRUE(waitFor([&] { return m_probeRuns > probeRuns; })) << "probe press lost";
    }

    // A keyboard change reaches the program asynchronously and a press sent before it is simply
    // lost, so ⌃⌥M is sent again until the action runs.
    bool pressUntilRun(const int &runs)
    {
        // runs is a reference, so the lambda sees increments that the action makes while qWaitFor
        // spins the loop.
        const int before = runs;
        const QDeadlineTimer deadline(DeadlineMs);
        // Each round sends one press and waits RetryMs. With 5000 and 300, at most about seventeen
        // presses are sent before giving up.
        while (!deadline.hasExpired()) {
            // The result is ignored on purpose: a failed xdotool run just costs one round.
            pressKeys({"ctrl+alt+m"});
            if (QTest::qWaitFor([&] { return runs > before; }, RetryMs))
                return true;
        }
        return false;
    }

    TimerScheduler m_scheduler;
    std::unique_ptr<HotKeyRegistry> m_registry;
    std::unique_ptr<HotKey> m_probe;
    int m_probeRuns = 0;
    OtherX11Client m_other;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(HotKeyX11Test, PressFromAnotherProgramRunsTheActionOnce)
{
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    ASSERT_TRUE(hotKey.isRegistered());

    // Two settles with exact counts show one run per press, neither dropped nor doubled.
    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 1);
    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 2);
}

TEST_F(HotKeyX11Test, OtherModifiersDoNotTrigger)
{
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });

    // Each of the four lacks a modifier or adds one. All are sent before the settle, so the single
    // expected run can only come from the settle's ⌃⌥M.
    ASSERT_TRUE(pressKeys({"ctrl+m", "alt+m", "ctrl+alt+shift+m", "m"}));
    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 1);
}

TEST_F(HotKeyX11Test, CapsLockAndNumLockDoNotSilenceIt)
{
    const uint16_t numLockMask = m_other.modifierMaskOf(XkNumLock);
    ASSERT_NE(numLockMask, 0) << "the test display has no Num Lock modifier";
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });

    const struct {
        QStringList locks;
        uint16_t mask;
    } cases[] = {
        {{"Caps_Lock"}, XCB_MOD_MASK_LOCK},
        {{"Num_Lock"}, numLockMask},
        {{"Caps_Lock", "Num_Lock"}, uint16_t(XCB_MOD_MASK_LOCK | numLockMask)},
    };
    // Each case turns its locks on, presses, then turns them off again, so the next case starts
    // with no lock set.
    for (const auto &c : cases) {
        ASSERT_TRUE(pressKeys(c.locks)); // on
        // Confirms through the server that the locks really latched before the press relies on
        // them.
        ASSERT_EQ(m_other.modifierState() & c.mask, c.mask);
        const int before = runs;
        pressControlOptionMAndSettle();
        ASSERT_TRUE(pressKeys(c.locks)); // off again
        // Compared against before + 1 because runs accumulates across cases.
        EXPECT_EQ(runs, before + 1) << c.locks.join('+').toStdString();
    }
    // Every lock was toggled back off, so the display is left unlocked for later tests.
    EXPECT_EQ(m_other.modifierState() & (XCB_MOD_MASK_LOCK | numLockMask), 0);
}

TEST_F(HotKeyX11Test, RunsWhileOneOfTheProgramsOwnWindowsHasTheKeyboard)
{
    QWidget window;
    KeyMCounter keys;
    window.installEventFilter(&keys);
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    // Waits for focus before typing, so that the plain M below is delivered to this window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A plain M does reach the window.
    ASSERT_TRUE(pressKeys({"m"}));
    // 2 is the press and the release of the one M.
    ASSERT_TRUE(waitFor([&] { return keys.count == 2; }));
    // Reset so that only key events sent after the shortcut exists are counted.
    keys.count = 0;

    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(keys.count, 0) << "the shortcut's key events must not reach the focused window";
}

TEST_F(HotKeyX11Test, CombinationHeldByAnotherProgramIsRefusedQuietly)
{
    const uint16_t numLock = m_other.modifierMaskOf(XkNumLock);
    const uint16_t variants[] = {0, XCB_MOD_MASK_LOCK, numLock,
                                 uint16_t(XCB_MOD_MASK_LOCK | numLock)};
    const xcb_keycode_t m = m_other.keycodeFor(XkM);
    // The other client takes all four lock variants of ⌃⌥M, leaving none for the registry.
    for (uint16_t locks : variants)
        ASSERT_TRUE(m_other.grab(m, ControlAlt | locks));

    int runs = 0;
    {
        HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
        // isRegistered is false, and TearDown's XCB error check shows that the refusal printed no
        // X error.
        EXPECT_FALSE(hotKey.isRegistered());
        // The press goes to the other client's grab. The inner scope destroys hotKey before the
        // ungrabs below.
        pressControlOptionMAndSettle();
    }
    EXPECT_EQ(runs, 0);

    // Once the other program lets go, the shortcut can be had.
    for (uint16_t locks : variants)
        m_other.ungrab(m, ControlAlt | locks);
    // A new HotKey after the ungrabs must register, with no retry by the old one involved.
    HotKey retry(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    EXPECT_TRUE(retry.isRegistered());
    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 1);
}

TEST_F(HotKeyX11Test, VariantHeldByAnotherProgramCostsOnlyThatVariant)
{
    const uint16_t numLock = m_other.modifierMaskOf(XkNumLock);
    ASSERT_NE(numLock, 0) << "the test display has no Num Lock modifier";
    const uint16_t capsLock = XCB_MOD_MASK_LOCK;
    const uint16_t variants[] = {0, capsLock, numLock, uint16_t(capsLock | numLock)};
    const xcb_keycode_t m = m_other.keycodeFor(XkM);

    const struct {
        const char *name;
        std::vector<uint16_t> heldElsewhere;
        QStringList locksToReachUs; // pressed around ⌃⌥M so that it reaches this program
    } cases[] = {
        {"Caps Lock variant", {capsLock}, {}},
        {"Num Lock variant", {numLock}, {}},
        {"every lock variant", {capsLock, numLock, uint16_t(capsLock | numLock)}, {}},
        {"plain variant", {0}, {"Caps_Lock"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case's variants are held elsewhere; the rest are left for the registry.
        for (uint16_t locks : c.heldElsewhere)
            ASSERT_TRUE(m_other.grab(m, ControlAlt | locks));
        int runs = 0;
        {
            HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
            // Holding only some of the four variants still counts as registered.
            EXPECT_TRUE(hotKey.isRegistered());
            for (uint16_t locks : variants) {
                // True when this lock variant is one the other client holds.
                const bool elsewhere =
                    std::count(c.heldElsewhere.begin(), c.heldElsewhere.end(), locks) > 0;
                if (!elsewhere) {
                    // The other client's grab fails when the registry already holds that variant,
                    // so a failure here proves the registry kept it.
                    EXPECT_FALSE(m_other.grab(m, ControlAlt | locks))
                        << "variant " << locks << " was not kept";
                }
            }
            // In the plain-variant case, the other client owns the no-lock ⌃⌥M. Caps Lock is
            // toggled on so the press matches a variant this program holds, then toggled off again
            // below.
            if (!c.locksToReachUs.isEmpty())
                ASSERT_TRUE(pressKeys(c.locksToReachUs));
            pressControlOptionMAndSettle();
            if (!c.locksToReachUs.isEmpty())
                ASSERT_TRUE(pressKeys(c.locksToReachUs));
            EXPECT_EQ(runs, 1);
        }
        // Gives back the variants held elsewhere, after hotKey has gone out of scope.
        for (uint16_t locks : c.heldElsewhere)
            m_other.ungrab(m, ControlAlt | locks);
        // Released, every variant is free again.
        for (uint16_t locks : variants) {
            // Grabbing every variant succeeds only when neither side still holds it. Each grab is
            // dropped at once so the next case starts clean.
            EXPECT_TRUE(m_other.grab(m, ControlAlt | locks)) << "variant " << locks << " kept";
            m_other.ungrab(m, ControlAlt | locks);
        }
    }
}

TEST_F(HotKeyX11Test, ReleasingEndsTheRegistration)
{
    int runs = 0;
    auto hotKey = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    // Released before any press is sent.
    hotKey.reset();

    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 0);
    const xcb_keycode_t m = m_other.keycodeFor(XkM);
    // The other client can grab plain ⌃⌥M only if the registry's grab was removed from the server.
    EXPECT_TRUE(m_other.grab(m, ControlAlt)) << "the server still holds the grab";
    m_other.ungrab(m, ControlAlt);
}

TEST_F(HotKeyX11Test, NewHotKeyBeforeReleasingOldOneKeepsOneWorkingRegistration)
{
    int oldRuns = 0;
    int newRuns = 0;
    auto current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++oldRuns; });
    // The new HotKey is built before the assignment destroys the old one, so for a moment both
    // exist for the same key. Releasing the old one must leave the new one's grab in place.
    current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++newRuns; });
    ASSERT_TRUE(current->isRegistered());

    pressControlOptionMAndSettle();
    EXPECT_EQ(oldRuns, 0);
    EXPECT_EQ(newRuns, 1);
    // The grab is refused because the registry still holds ⌃⌥M.
    EXPECT_FALSE(m_other.grab(m_other.keycodeFor(XkM), ControlAlt));
}

TEST_F(HotKeyX11Test, ActionThatReplacesItsOwnHotKeyIsSafe)
{
    std::unique_ptr<HotKey> current;
    int runs = 0;
    // The action captures current and itself by reference. Each run replaces the HotKey whose
    // action is running and hands the same action to the replacement.
    std::function<void()> action = [&] {
        current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, action);
        ++runs;
    };
    current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, action);

    pressControlOptionMAndSettle();
    pressControlOptionMAndSettle();
    // The second run proves the replacement made inside the first run works.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(current->isRegistered());
}

TEST_F(HotKeyX11Test, HeldKeyRunsTheActionOnceDespiteAutoRepeat)
{
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    const xcb_keycode_t m = m_other.keycodeFor(XkM);

    // Held keys repeat as bare presses (detectable auto-repeat) or as release-press pairs with
    // one time stamp; fed straight into the application's native event filters.
    auto send = [&](uint8_t type, xcb_timestamp_t time) {
        // Value-initialised, so every field not set below is zero.
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = m;
        event.time = time;
        // The root window serves as both root and event window, as for a grab made on the root
        // window.
        event.root = X11Connection::rootWindow();
        event.event = event.root;
        event.state = ControlAlt;
        event.same_screen = 1;
        qintptr result = 0;
        return QAbstractEventDispatcher::instance()->filterNativeEvent(
            QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
    };
    // Trace: press 1000 runs (1). The bare press 1500 is a repeat. Release and press at 1540 share
    // a time stamp, so they are a repeat pair. Release 1600 ends the hold. Press 2000 runs (2).
    // The settle below adds 3.
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1000));
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1500));
    EXPECT_TRUE(send(XCB_KEY_RELEASE, 1540));
    EXPECT_TRUE(send(XCB_KEY_PRESS, 1540));
    EXPECT_TRUE(send(XCB_KEY_RELEASE, 1600));
    EXPECT_TRUE(send(XCB_KEY_PRESS, 2000)); // a new press
    EXPECT_TRUE(send(XCB_KEY_RELEASE, 2100));

    pressControlOptionMAndSettle();
    EXPECT_EQ(runs, 3);
}

TEST_F(HotKeyX11Test, FollowsTheKeyWhenTheKeyboardMappingMoves)
{
    // Move M to a key that types nothing, as a layout switch would.
    OtherX11Client::Mapping map = m_other.mapping();
    // Read before any change, so the restore below can give M back its own key.
    const xcb_keycode_t oldKey = m_other.keycodeFor(XkM);
    int spare = -1;
    // Scans from the highest keycode down for a key whose every column is zero. spare < 0 in the
    // condition stops the scan at the first one found.
    for (int key = map.keyCount() - 1; key >= 0 && spare < 0; --key) {
        bool empty = true;
        for (int column = 0; column < map.perKeycode; ++column)
            empty = empty && map.at(key, column) == 0;
        if (empty)
            spare = map.minKeycode + key;
    }
    // spare keeps -1 if no key is empty.
    ASSERT_GT(spare, 0) << "no free key on the test display";
    // The old key's columns, saved so they can be put back exactly.
    std::vector<xcb_keysym_t> oldSyms(map.perKeycode);
    for (int column = 0; column < map.perKeycode; ++column)
        oldSyms[column] = map.at(oldKey - map.minKeycode, column);

    int runs = 0;
    // Registered before the mapping moves, so the registry has to notice the change on its own.
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });

    std::vector<xcb_keysym_t> moved(map.perKeycode, 0);
    moved[0] = XkM;
    moved[1] = XkUpperM;
    // The spare key gets M before the old key is cleared.
    m_other.setKeysyms(xcb_keycode_t(spare), moved);
    m_other.setKeysyms(oldKey, std::vector<xcb_keysym_t>(map.perKeycode, 0));
    // xdotool looks M up in the current mapping, so these presses come from the spare keycode once
    // the change has arrived.
    EXPECT_TRUE(pressUntilRun(runs)) << "no run after M moved";

    // Restores the old key and empties the spare, putting the display back as it was.
    m_other.setKeysyms(oldKey, oldSyms);
    m_other.setKeysyms(xcb_keycode_t(spare), std::vector<xcb_keysym_t>(map.perKeycode, 0));
    EXPECT_TRUE(pressUntilRun(runs)) << "no run after M moved back";
}

TEST_F(HotKeyX11Test, FollowsTheKeyThroughALayoutSwitch)
{
    const xcb_keycode_t usKey = m_other.keycodeFor(XkM);
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });

    // On the French layout M sits where the US layout has the semicolon.
    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {"fr"}), 0);
    // Confirms the layout really moved M before testing that the shortcut followed it.
    EXPECT_NE(m_other.keycodeFor(XkM), usKey);
    EXPECT_TRUE(pressUntilRun(runs)) << "no run on the French layout";

    ASSERT_EQ(QProcess::execute(QStringLiteral("setxkbmap"), {"us"}), 0);
    // ASSERT rather than EXPECT: the display must be back on the US keycode for the final check to
    // mean anything.
    ASSERT_EQ(m_other.keycodeFor(XkM), usKey);
    EXPECT_TRUE(pressUntilRun(runs)) << "no run back on the US layout";
}

} // namespace
