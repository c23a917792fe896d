/*
 * Runs the portal hotkey backend through HotKeyRegistry against a python3 portal script on a
 * private session bus. The fixture starts the bus, then the script, and leaves making the registry
 * to each test. Helpers reach the script through its extra interface on the portal path: they read
 * its bindings and closed-session count and make it send Press and Release for a session and
 * shortcut id. The registry queues actions on a ManualClock, so tests poll with qWaitFor and
 * advance the clock to let the queued actions run.
 */
#include "hotkey/HotKeyBackendPortal.h"

#include "ManualClock.h"
#include "PortalTestBus.h"
#include "hotkey/HotKey.h"
#include "hotkey/HotKeyRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Runs the portal backend against a stand-in portal service (a python3 script) on a private
// session bus that each test starts for itself.
namespace {

constexpr qint64 KeyM = 46;
constexpr qint64 KeyR = 15;
constexpr qint64 ControlOption = 6144;
// Each wait on the bus gives up after ten seconds.
constexpr int DeadlineMs = 10000;

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// An extra interface the portal script serves on the portal's own path, used only to inspect and
// drive it.
const QString StandInInterface = QStringLiteral("org.linnaro.StandIn");

// One entry of the script's Bindings reply. session holds the object path as text so it can be
// passed back to Press and Release.
struct Binding {
    QString session;
    QString id;
    QString trigger;
    QString description;
};

class HotKeyPortalTest : public ::testing::Test {
protected:
    // GTEST_SKIP and ASSERT inside startBus return only from startBus, so SetUp must check for a
    // skip or fatal failure before it goes on to the portal.
    void SetUp() override
    {
        startBus();
        if (!HasFatalFailure() && !IsSkipped())
            startPortal();
    }

    void startBus()
    {
        const PortalTestBus::Started started = m_portalBus.startBus(LINNARO_SESSION_BUS_CONFIG);
        if (started == PortalTestBus::Started::NoDaemon)
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_EQ(started, PortalTestBus::Started::Yes) << "a private session bus";
        // Kept as a pointer because the backend and the helpers all use this one connection.
        m_bus = &m_portalBus.bus();
    }

    // The registry is destroyed before the bus stops because its backend was built on *m_bus.
    void TearDown() override
    {
        m_portalBus.stopPortal();
        m_registry.reset();
        m_portalBus.stop();
    }

    // Starts the stand-in and waits until it owns the portal's name.
    void startPortal(QStringList options = {})
    {
        const PortalTestBus::Started started = m_portalBus.startPortal(
            QStringLiteral(LINNARO_PYTHON3), QStringLiteral(LINNARO_STAND_IN_PORTAL), options);
        if (started == PortalTestBus::Started::NoPythonDBus)
            GTEST_SKIP() << "python3-dbus or python3-gi is not installed";
        ASSERT_EQ(started, PortalTestBus::Started::Yes) << "stand-in portal";
    }

    // Tests call this themselves, so any setup such as the desktop file name comes before the
    // backend exists.
    void makeRegistry()
    {
        auto backend = std::make_unique<HotKeyBackendPortal>(*m_bus);
        m_registry = std::make_unique<HotKeyRegistry>(std::move(backend), m_clock);
    }

    QDBusMessage standIn(const QString &method, QVariantList arguments = {})
    {
        QDBusMessage call =
            QDBusMessage::createMethodCall(PortalService, PortalPath, StandInInterface, method);
        call.setArguments(arguments);
        // A blocking call: on failure the reply is an error message rather than a ReplyMessage.
        return m_bus->call(call);
    }

    // Decodes an array of (object path, id, trigger, description) structures. An error reply gives
    // an empty list, which reads the same as no bindings at all.
    QList<Binding> bindings()
    {
        QList<Binding> result;
        const QDBusMessage reply = standIn(QStringLiteral("Bindings"));
        if (reply.type() != QDBusMessage::ReplyMessage)
            return result;
        const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Binding binding;
            QDBusObjectPath session;
            list.beginStructure();
            list >> session >> binding.id >> binding.trigger >> binding.description;
            list.endStructure();
            binding.session = session.path();
            result << binding;
        }
        list.endArray();
        return result;
    }

    // Waits until exactly one shortcut with this id is bound; returns it.
    Binding waitForBinding(const QString &id)
    {
        Binding found;
        const bool bound = QTest::qWaitFor(
            [&] {
                const QList<Binding> all = bindings();
                if (all.size() != 1 || all.constFirst().id != id)
                    return false;
                found = all.constFirst();
                return true;
            },
            DeadlineMs);
        EXPECT_TRUE(bound) << "waiting for " << id.toStdString();
        return found;
    }

    uint closedSessions()
    {
        // value(0) on an empty argument list gives an invalid variant, which reads as 0.
        return standIn(QStringLiteral("ClosedSessions")).arguments().value(0).toUInt();
    }

    void press(const QString &session, const QString &id)
    {
        standIn(QStringLiteral("Press"), {QVariant::fromValue(QDBusObjectPath(session)), id});
    }

    void release(const QString &session, const QString &id)
    {
        standIn(QStringLiteral("Release"), {QVariant::fromValue(QDBusObjectPath(session)), id});
    }

    // Lets the backend see what the bus delivered, then runs the actions it queued.
    bool waitForRuns(const int &runs, int expected)
    {
        return QTest::qWaitFor(
            [&] {
                m_clock.advance(0);
                return runs == expected;
            },
            DeadlineMs);
    }

    PortalTestBus m_portalBus;
    QDBusConnection *m_bus = nullptr;
    ManualClock m_clock;
    std::unique_ptr<HotKeyRegistry> m_registry;
};

TEST(HotKeyPortalTriggerTest, NamesTheCombinationInTheShortcutsNotation)
{
    struct Case {
        HotKeyCombo combo;
        const char *trigger;
    };
    const Case cases[] = {
        {{46, 6144}, "CTRL+ALT+m"},
        {{49, 4096 | 512}, "CTRL+SHIFT+space"},
        {{122, 256}, "LOGO+F1"},
        {{43, 2048 | 256}, "ALT+LOGO+comma"},
        {{18, 4096}, "CTRL+1"},
        {{9999, 4096}, ""}, // a key the table does not know: the desktop chooses
    };
    for (const Case &c : cases)
        EXPECT_EQ(HotKeyBackendPortal::preferredTrigger(c.combo), QString::fromLatin1(c.trigger))
            << c.trigger;
}

// Starts the bus only; the test starts the stand-in itself.
class HotKeyPortalProbeTest : public HotKeyPortalTest {
protected:
    // No portal runs here, so available() is probed against a bus where nobody owns the portal's
    // name.
    void SetUp() override { startBus(); }
};

TEST_F(HotKeyPortalProbeTest, NotAvailableWithoutAPortal)
{
    EXPECT_FALSE(HotKeyBackendPortal::available(*m_bus));
}

TEST_F(HotKeyPortalProbeTest, NotAvailableFromAPortalWithoutGlobalShortcuts)
{
    startPortal({QStringLiteral("--without-shortcuts")});
    // startPortal may have skipped or failed only inside itself, so the test returns here.
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_FALSE(HotKeyBackendPortal::available(*m_bus));
}

TEST_F(HotKeyPortalTest, BindsThePreferredTriggerAndRunsTheActionOnActivation)
{
    EXPECT_TRUE(HotKeyBackendPortal::available(*m_bus));
    // Set before the registry is made; the Registered check shows that the portal received this
    // application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("linnaro"));
    makeRegistry();
    int runs = 0;
    HotKey hotKey(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    ASSERT_TRUE(hotKey.isRegistered());

    // The id is built from key code 46 and mask 6144.
    const Binding binding = waitForBinding(QStringLiteral("toggle-46-6144"));
    EXPECT_EQ(binding.trigger, QStringLiteral("CTRL+ALT+m"));
    EXPECT_FALSE(binding.description.isEmpty()) << "the desktop shows it to the user";
    EXPECT_EQ(standIn(QStringLiteral("Registered")).arguments().value(0).toStringList(),
              QStringList{QStringLiteral("linnaro")});

    // Two presses on the same binding must each run the action once, giving counts 1 and then 2.
    press(binding.session, binding.id);
    ASSERT_TRUE(waitForRuns(runs, 1));
    press(binding.session, binding.id);
    ASSERT_TRUE(waitForRuns(runs, 2));
}

// The desktop's "hold to measure" key: down arms like the chord, up lets go, once each.
TEST_F(HotKeyPortalTest, TheHoldShortcutIsHeldFromActivationToDeactivation)
{
    // No HotKey exists: setting a hold handler alone is enough to make the backend bind the hold
    // shortcut.
    makeRegistry();
    QList<bool> held;
    m_registry->setHoldHandler([&held](bool down) { held << down; });
    const Binding hold = waitForBinding(HotKeyBackendPortal::HoldShortcutId);
    EXPECT_TRUE(hold.trigger.isEmpty()) << "a chord of modifiers only: the desktop asks for a key";
    EXPECT_FALSE(hold.description.isEmpty()) << "the desktop shows it to the user";

    press(hold.session, hold.id);
    press(hold.session, hold.id); // the key repeating
    release(hold.session, hold.id);
    release(hold.session, hold.id);
    // The repeated press adds no second true, and the second release adds no second false.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() >= 2; }, DeadlineMs));
    // The bus keeps one sender's messages in order: a later press shows the earlier ones done.
    press(hold.session, hold.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() >= 3; }, DeadlineMs));
    EXPECT_EQ(held, (QList<bool>{true, false, true}));
}

// A session closed while the key is down sends no release: the program lets go itself, or the
// overlay would measure on until the next press.
TEST_F(HotKeyPortalTest, ASessionReplacedWhileHeldLetsGo)
{
    makeRegistry();
    QList<bool> held;
    m_registry->setHoldHandler([&held](bool down) { held << down; });
    const Binding hold = waitForBinding(HotKeyBackendPortal::HoldShortcutId);
    press(hold.session, hold.id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.isEmpty(); }, DeadlineMs));

    // Adding a HotKey rebinds and so replaces the session that held the key. That is what must
    // produce the false.
    HotKey hotKey(*m_registry, KeyM, ControlOption, [] {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.size() >= 2; }, DeadlineMs));
    EXPECT_EQ(held, (QList<bool>{true, false}));
}

TEST_F(HotKeyPortalTest, ReplacingTheShortcutRebindsAndOnlyTheNewOneRuns)
{
    makeRegistry();
    int mRuns = 0;
    int rRuns = 0;
    auto current = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++mRuns; });
    const Binding old = waitForBinding(QStringLiteral("toggle-46-6144"));

    // As the delegate does: the new HotKey first, then the old one goes.
    auto replacement = std::make_unique<HotKey>(*m_registry, KeyR, ControlOption, [&] { ++rRuns; });
    // The old HotKey is destroyed only here, after its replacement exists.
    current = std::move(replacement);
    const Binding now = waitForBinding(QStringLiteral("toggle-15-6144"));
    // Rebinding uses a new session, and the old one is closed, so the script counts exactly one
    // closed session.
    EXPECT_NE(now.session, old.session);
    EXPECT_EQ(closedSessions(), 1u);

    // The bus keeps one sender's messages in order: once the second press has arrived, the
    // first one has been seen, and must have done nothing.
    press(old.session, old.id);
    // An old id sent on the new session must be ignored too, since the new session binds only R.
    press(now.session, QStringLiteral("toggle-46-6144"));
    press(now.session, now.id);
    ASSERT_TRUE(waitForRuns(rRuns, 1));
    EXPECT_EQ(mRuns, 0);
}

TEST_F(HotKeyPortalTest, ReleasingTheLastHotKeyClosesTheSession)
{
    makeRegistry();
    int runs = 0;
    auto hotKey = std::make_unique<HotKey>(*m_registry, KeyM, ControlOption, [&] { ++runs; });
    const Binding binding = waitForBinding(QStringLiteral("toggle-46-6144"));
    hotKey.reset();
    EXPECT_TRUE(QTest::qWaitFor([this] { return bindings().isEmpty(); }, DeadlineMs));
    EXPECT_EQ(closedSessions(), 1u);

    press(binding.session, binding.id);
    // Adds 10 rather than 1: a total of 10 proves the press on the closed session ran nothing,
    // because a run there would make it 11.
    HotKey probe(*m_registry, KeyR, ControlOption, [&] { runs += 10; });
    const Binding next = waitForBinding(QStringLiteral("toggle-15-6144"));
    press(next.session, next.id);
    ASSERT_TRUE(waitForRuns(runs, 10)) << "the released shortcut must not run";
}

TEST_F(HotKeyPortalTest, SuspendingUnbindsUntilTheSuspensionEnds)
{
    makeRegistry();
    HotKey hotKey(*m_registry, KeyM, ControlOption, [] {});
    waitForBinding(QStringLiteral("toggle-46-6144"));
    {
        // The suspension object ends when it leaves this scope, after which the same binding must
        // come back.
        auto suspension = m_registry->suspend();
        EXPECT_TRUE(QTest::qWaitFor([this] { return bindings().isEmpty(); }, DeadlineMs));
    }
    waitForBinding(QStringLiteral("toggle-46-6144"));
}

} // namespace
