/*
 * Tests Settings, which reads typed preferences from an IniFileDefaults file, falls back quietly
 * to defaults on odd stored values, and writes one key per assignment. It also drives a login item
 * and a TaskbarPolicy. The fixture gives each test a fresh temporary directory, and open() builds
 * a new storage and Settings over the same file, so a reopen shows only what was persisted.
 * Setters are checked for the order of signals and writes, for their effects on listeners, the
 * login item and the taskbar, and for leaving every other byte of a hand-edited file untouched.
 */
#include "store/Settings.h"

#include "FakeLoginItem.h"
#include "platform/TaskbarPolicy.h"
#include "store/IniFileDefaults.h"
#include "store/PinBehaviorListener.h"

#include <QFile>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Records each behavior it is told and runs onCall at that moment, so a test can look at storage
// while the setter is still running.
class RecordingPinListener final : public PinBehaviorListener {
public:
    void pinBehaviorChanged(PinBehavior behavior) override
    {
        calls << behavior;
        if (onCall)
            onCall();
    }
    QList<PinBehavior> calls;
    std::function<void()> onCall;
};

class SettingsTest : public ::testing::Test {
protected:
    // QTemporaryDir is removed when the fixture is destroyed, so every test starts without a
    // settings file.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("Linnaro.conf")); }

    // Leaves values in storage as an earlier run or another program would have.
    void store(const QString &key, const QVariant &value)
    {
        // The QSettings object syncs to disk as it goes out of scope, so the value is in the file
        // before open() reads it.
        QSettings storage(path(), QSettings::IniFormat);
        storage.setValue(key, value);
    }

    Settings &open()
    {
        // The old Settings goes first, so no Settings outlives the storage object it was built
        // over. The login item and taskbar policy are kept, so their state and request counters
        // carry across a reopen.
        m_settings.reset();
        m_storage = std::make_unique<IniFileDefaults>(path());
        m_settings = std::make_unique<Settings>(*m_storage, m_loginItem, m_taskbar);
        return *m_settings;
    }

    // A reopen sees only what reached the file, not anything the previous Settings held in memory.
    Settings &reopen() { return open(); }

    IniFileDefaults &storage() { return *m_storage; }

    QByteArray fileText() const
    {
        QFile file(path());
        // A missing file reads as empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so the Settings goes before its storage, login item
    // and taskbar policy, and the directory goes last.
    QTemporaryDir m_dir;
    FakeLoginItem m_loginItem;
    TaskbarPolicy m_taskbar;
    std::unique_ptr<IniFileDefaults> m_storage;
    std::unique_ptr<Settings> m_settings;
};

} // namespace

TEST_F(SettingsTest, EmptyStorageGivesTheDefaults)
{
    // These are the values with no file at all. launchAtLogin mirrors the login item, which has
    // not been enabled here, and nothing is syncing.
    const Settings &settings = open();
    EXPECT_EQ(settings.captureMode(), CaptureMode::HoldShift);
    EXPECT_EQ(settings.holdKey(), HoldKey::ControlShift);
    EXPECT_EQ(settings.toggleShortcut(), (ToggleShortcut{46, 6144, "M"}));
    EXPECT_EQ(settings.pinBehavior(), PinBehavior::Stay);
    EXPECT_FALSE(settings.pinsHidden());
    EXPECT_FALSE(settings.snapToPrevious());
    EXPECT_FALSE(settings.physicalPixels());
    EXPECT_EQ(settings.measureTool(), MeasureTool::Line);
    EXPECT_FALSE(settings.snapToEdges());
    EXPECT_EQ(settings.edgeTolerance(), 30);
    EXPECT_TRUE(settings.showInDock());
    EXPECT_FALSE(settings.hasSeenOnboarding());
    EXPECT_FALSE(settings.launchAtLogin());
    EXPECT_FALSE(settings.isSyncingLaunchAtLogin());
}

TEST_F(SettingsTest, StoredValuesLoadWithQuietFallbacks)
{
    using Check = std::function<void(const Settings &)>;
    // Stored as JSON bytes. The next row drops keyLabel and falls back, so a stored shortcut needs
    // all three fields.
    const QByteArray rShortcut = ToggleShortcut{15, 4608, "R"}.toJson();
    // Each row writes one raw value and checks only its getter. Enum names must match exactly, and
    // an edge tolerance of 12 is taken while "0" and non-numbers give 30. For showInDock only a
    // stored false turns it off; "no", "0" and empty text leave the default true. For the other
    // flags "YES" and "1" read as true, while "garbage" and "0" leave the default false.
    const struct {
        const char *key;
        QVariant stored;
        Check check;
    } cases[] = {
        {"captureMode", "once", [](auto &s) { EXPECT_EQ(s.captureMode(), CaptureMode::Once); }},
        {"captureMode", "always", [](auto &s) { EXPECT_EQ(s.captureMode(), CaptureMode::Always); }},
        {"captureMode", "Once",
         [](auto &s) { EXPECT_EQ(s.captureMode(), CaptureMode::HoldShift); }},
        {"captureMode", "Always",
         [](auto &s) { EXPECT_EQ(s.captureMode(), CaptureMode::HoldShift); }},
        {"captureMode", "", [](auto &s) { EXPECT_EQ(s.captureMode(), CaptureMode::HoldShift); }},
        {"holdKey", "optionShift", [](auto &s) { EXPECT_EQ(s.holdKey(), HoldKey::OptionShift); }},
        {"holdKey", "shift", [](auto &s) { EXPECT_EQ(s.holdKey(), HoldKey::Shift); }},
        {"holdKey", "OptionShift", [](auto &s) { EXPECT_EQ(s.holdKey(), HoldKey::ControlShift); }},
        {"holdKey", QStringList{"a", "b"},
         [](auto &s) { EXPECT_EQ(s.holdKey(), HoldKey::ControlShift); }},
        {"pinBehavior", "fade", [](auto &s) { EXPECT_EQ(s.pinBehavior(), PinBehavior::Fade); }},
        {"pinBehavior", "Fade", [](auto &s) { EXPECT_EQ(s.pinBehavior(), PinBehavior::Stay); }},
        {"toggleShortcut", rShortcut,
         [](auto &s) {
             EXPECT_EQ(s.toggleShortcut(), (ToggleShortcut{15, 4608, "R"}));
         }},
        {"toggleShortcut", QByteArray(R"({"keyCode":15,"carbonModifiers":4608})"),
         [](auto &s) { EXPECT_EQ(s.toggleShortcut(), ToggleShortcut::defaultShortcut()); }},
        {"toggleShortcut", QByteArray("\x00\xff garbage", 10),
         [](auto &s) { EXPECT_EQ(s.toggleShortcut(), ToggleShortcut::defaultShortcut()); }},
        {"toggleShortcut", 46,
         [](auto &s) { EXPECT_EQ(s.toggleShortcut(), ToggleShortcut::defaultShortcut()); }},
        {"showInDock", false, [](auto &s) { EXPECT_FALSE(s.showInDock()); }},
        {"showInDock", true, [](auto &s) { EXPECT_TRUE(s.showInDock()); }},
        {"showInDock", "yes", [](auto &s) { EXPECT_TRUE(s.showInDock()); }},
        {"showInDock", "no", [](auto &s) { EXPECT_TRUE(s.showInDock()); }},
        {"showInDock", "0", [](auto &s) { EXPECT_TRUE(s.showInDock()); }},
        {"showInDock", "", [](auto &s) { EXPECT_TRUE(s.showInDock()); }},
        {"snapToPrevious", true, [](auto &s) { EXPECT_TRUE(s.snapToPrevious()); }},
        {"snapToPrevious", false, [](auto &s) { EXPECT_FALSE(s.snapToPrevious()); }},
        {"snapToPrevious", "garbage", [](auto &s) { EXPECT_FALSE(s.snapToPrevious()); }},
        {"physicalPixels", true, [](auto &s) { EXPECT_TRUE(s.physicalPixels()); }},
        {"physicalPixels", "YES", [](auto &s) { EXPECT_TRUE(s.physicalPixels()); }},
        {"physicalPixels", "0", [](auto &s) { EXPECT_FALSE(s.physicalPixels()); }},
        {"hasSeenOnboarding", true, [](auto &s) { EXPECT_TRUE(s.hasSeenOnboarding()); }},
        {"hasSeenOnboarding", "1", [](auto &s) { EXPECT_TRUE(s.hasSeenOnboarding()); }},
        {"measureTool", "spacing",
         [](auto &s) { EXPECT_EQ(s.measureTool(), MeasureTool::Spacing); }},
        {"measureTool", "Box", [](auto &s) { EXPECT_EQ(s.measureTool(), MeasureTool::Line); }},
        {"snapToEdges", true, [](auto &s) { EXPECT_TRUE(s.snapToEdges()); }},
        {"edgeTolerance", 12, [](auto &s) { EXPECT_EQ(s.edgeTolerance(), 12); }},
        {"edgeTolerance", "0", [](auto &s) { EXPECT_EQ(s.edgeTolerance(), 30); }},
        {"edgeTolerance", "lots", [](auto &s) { EXPECT_EQ(s.edgeTolerance(), 30); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        // Removing the file first means each row sees only its own key.
        QFile::remove(path());
        store(QLatin1String(c.key), c.stored);
        // open() builds a new Settings over the freshly written file for each row.
        c.check(open());
    }
}

TEST_F(SettingsTest, UnitsAndCalibrationsFallBackQuietlyOnOddValues)
{
    store("realUnit", "furlong");
    store("customScale", QByteArray(R"({"unitsPerPoint":-2,"unitName":"m"})"));
    store("screenCalibrations",
          QByteArray(R"({"DP-1":512.5,"DP-2":"wide","DP-3":-4,"DP-4":0,"DP-5":null})"));
    Settings &settings = open();
    // An unknown unit name gives no unit, and a negative factor gives the default CustomScale. Of
    // the five calibrations only the positive number survives; text, negative, zero and null
    // entries are dropped.
    EXPECT_EQ(settings.realUnit(), std::nullopt);
    EXPECT_EQ(settings.customScale(), CustomScale{});
    EXPECT_EQ(settings.screenCalibrations(), (QHash<QString, double>{{"DP-1", 512.5}}));

    // Values no screen or scale can have are not taken.
    QSignalSpy changed(&settings, &Settings::changed);
    // A zero factor, a blank unit name, a NaN factor, and a negative or infinite calibration are
    // each refused without a changed signal, and the stored DP-1 width stays.
    settings.setCustomScale({0, "m"});
    settings.setCustomScale({1, "  "});
    settings.setCustomScale({std::nan(""), "m"});
    settings.setScreenCalibration("DP-1", -1);
    settings.setScreenCalibration("DP-1", std::numeric_limits<double>::infinity());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(settings.screenCalibration("DP-1"), 512.5);
}

// Opening only reads values. The taskbar policy isn't switched to match showInDock, and the login
// item isn't asked anything. Even the unreadable "Once" is not rewritten, so the file keeps its
// bytes.
TEST_F(SettingsTest, LoadingRunsNoSideEffects)
{
    store("showInDock", false);
    store("captureMode", "Once");
    m_loginItem.enabled = true;
    const QByteArray before = fileText();
    // The file must exist, or comparing its bytes afterwards would prove nothing.
    ASSERT_FALSE(before.isEmpty());
    QSignalSpy taskbarChanges(&m_taskbar, &TaskbarPolicy::changed);

    const Settings &settings = open();

    EXPECT_FALSE(settings.showInDock());
    // Read from the login item, which was enabled before opening.
    EXPECT_TRUE(settings.launchAtLogin());
    EXPECT_TRUE(m_taskbar.showsInTaskbar());
    EXPECT_EQ(taskbarChanges.count(), 0);
    EXPECT_EQ(m_loginItem.registerRequests + m_loginItem.unregisterRequests, 0);
    EXPECT_EQ(fileText(), before);
}

TEST_F(SettingsTest, AssignedValuesSurviveAReopen)
{
    Settings &settings = open();
    const ToggleShortcut shortcut{49, 4096, "Space"};
    settings.setCaptureMode(CaptureMode::Always);
    settings.setHoldKey(HoldKey::ControlOption);
    settings.setToggleShortcut(shortcut);
    settings.setPinBehavior(PinBehavior::Fade);
    settings.setPinsHidden(true);
    settings.setSnapToPrevious(true);
    settings.setPhysicalPixels(true);
    settings.setShowInDock(false);
    settings.setHasSeenOnboarding(true);
    settings.setRealUnit(RealUnit::Inches);
    settings.setCustomScale({0.035278, QStringLiteral("m")});
    settings.setScreenCalibration(QStringLiteral("DP-1/Acme/Wide"), 527.5);
    settings.setScreenCalibration(QStringLiteral("HDMI-1"), 600.0);
    // Assigning nullopt removes the calibration, so only the DP-1 entry comes back after the
    // reopen.
    settings.setScreenCalibration(QStringLiteral("HDMI-1"), std::nullopt);

    const Settings &again = reopen();
    EXPECT_EQ(again.captureMode(), CaptureMode::Always);
    EXPECT_EQ(again.holdKey(), HoldKey::ControlOption);
    EXPECT_EQ(again.toggleShortcut(), shortcut);
    EXPECT_EQ(again.pinBehavior(), PinBehavior::Fade);
    // pinsHidden was set to true above but reads false after the reopen.
    EXPECT_FALSE(again.pinsHidden());
    EXPECT_TRUE(again.snapToPrevious());
    EXPECT_TRUE(again.physicalPixels());
    EXPECT_FALSE(again.showInDock());
    EXPECT_TRUE(again.hasSeenOnboarding());
    EXPECT_EQ(again.realUnit(), RealUnit::Inches);
    EXPECT_EQ(again.customScale(), (CustomScale{0.035278, QStringLiteral("m")}));
    EXPECT_EQ(again.screenCalibrations(),
              (QHash<QString, double>{{QStringLiteral("DP-1/Acme/Wide"), 527.5}}));

    // Enums are stored as their raw names and the shortcut as its JSON bytes.
    EXPECT_EQ(storage().value("captureMode"), QVariant("always"));
    EXPECT_EQ(storage().value("holdKey"), QVariant("controlOption"));
    EXPECT_EQ(storage().value("toggleShortcut"), QVariant(shortcut.toJson()));
    // An invalid QVariant means the key is absent from storage.
    EXPECT_FALSE(storage().value("pinsHidden").isValid());
}

TEST_F(SettingsTest, AnAssignmentAnnouncesThenStoresThenSignalsThenWrites)
{
    Settings &settings = open();
    QStringList events;
    QObject::connect(&settings, &Settings::changed,
                     [&] { events << "changed:" + rawValue(settings.captureMode()); });
    QObject::connect(&settings, &Settings::captureModeChanged, [&](CaptureMode mode) {
        events << "captureModeChanged:" + rawValue(mode) + "/" + rawValue(settings.captureMode()) +
                      "/stored:" + storage().value("captureMode").toString();
    });

    // setCaptureMode works in this order: changed is emitted, then the new value is held, then
    // captureModeChanged is emitted, then the value is written to storage.
    settings.setCaptureMode(CaptureMode::Once);

    // changed still sees holdShift, so it fires before the value is taken. captureModeChanged sees
    // the new value but empty stored text, so it fires before the write.
    EXPECT_EQ(events, QStringList({"changed:holdShift", "captureModeChanged:once/once/stored:"}));
    EXPECT_EQ(storage().value("captureMode"), QVariant("once"));
}

// Setters make no equal-value check: assigning the current value emits changed once and overwrites
// whatever another writer left in the key.
TEST_F(SettingsTest, AssigningTheCurrentValueStillAnnouncesAndRewritesTheKey)
{
    Settings &settings = open();
    const struct {
        const char *key;
        std::function<void()> assign;
        QVariant written;
    } cases[] = {
        {"captureMode", [&] { settings.setCaptureMode(CaptureMode::HoldShift); }, "holdShift"},
        {"holdKey", [&] { settings.setHoldKey(HoldKey::ControlShift); }, "controlShift"},
        {"toggleShortcut", [&] { settings.setToggleShortcut(ToggleShortcut::defaultShortcut()); },
         ToggleShortcut::defaultShortcut().toJson()},
        {"pinBehavior", [&] { settings.setPinBehavior(PinBehavior::Stay); }, "stay"},
        {"snapToPrevious", [&] { settings.setSnapToPrevious(false); }, false},
        {"physicalPixels", [&] { settings.setPhysicalPixels(false); }, false},
        {"showInDock", [&] { settings.setShowInDock(true); }, true},
        {"hasSeenOnboarding", [&] { settings.setHasSeenOnboarding(false); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // A foreign value in the key shows whether the setter wrote it again.
        storage().setValue(QLatin1String(c.key), "left by someone else");
        QSignalSpy announcements(&settings, &Settings::changed);
        c.assign();
        EXPECT_EQ(announcements.count(), 1);
        EXPECT_EQ(storage().value(QLatin1String(c.key)), c.written);
    }
}

// setShowInDock always writes the key, but it switches the taskbar policy only when the new value
// differs from the policy's current state.
TEST_F(SettingsTest, ShowInDockSwitchesTheTaskbarPolicyOnlyWhenItDiffers)
{
    Settings &settings = open();
    QSignalSpy policyChanges(&m_taskbar, &TaskbarPolicy::changed);

    settings.setShowInDock(false);
    EXPECT_FALSE(m_taskbar.showsInTaskbar());
    EXPECT_EQ(policyChanges.count(), 1);

    storage().setValue("showInDock", "left by someone else");
    settings.setShowInDock(false);
    // Assigning the same value again makes no policy change, yet the foreign text is replaced by
    // false.
    EXPECT_EQ(policyChanges.count(), 1);
    EXPECT_EQ(storage().value("showInDock"), QVariant(false));

    settings.setShowInDock(true);
    EXPECT_TRUE(m_taskbar.showsInTaskbar());
    EXPECT_EQ(policyChanges.count(), 2);
}

TEST_F(SettingsTest, EveryPinBehaviorAssignmentTellsTheListenerAfterStoring)
{
    Settings &settings = open();
    settings.setPinBehavior(PinBehavior::Fade); // no listener yet: nothing to tell

    RecordingPinListener listener;
    QStringList storedWhenTold;
    // Reading storage inside the call shows the new value is already written when the listener
    // hears it.
    listener.onCall = [&] { storedWhenTold << storage().value("pinBehavior").toString(); };
    settings.setPinBehaviorListener(&listener);

    settings.setPinBehavior(PinBehavior::Fade);
    settings.setPinBehavior(PinBehavior::Stay);
    settings.setPinBehavior(PinBehavior::Stay);

    // Each assignment reaches the listener, the repeated Stay included. The Fade set before the
    // listener was attached is not replayed.
    EXPECT_EQ(listener.calls,
              QList<PinBehavior>({PinBehavior::Fade, PinBehavior::Stay, PinBehavior::Stay}));
    EXPECT_EQ(storedWhenTold, QStringList({"fade", "stay", "stay"}));
}

// pinsHidden is held in memory and signalled but never written: no file appears, and a reopen
// starts with it false.
TEST_F(SettingsTest, PinsHiddenIsNeverStored)
{
    Settings &settings = open();
    QSignalSpy hidden(&settings, &Settings::pinsHiddenChanged);
    settings.setPinsHidden(true);
    EXPECT_TRUE(settings.pinsHidden());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(QFile::exists(path())) << "nothing was assigned, so nothing is written";
    EXPECT_FALSE(reopen().pinsHidden());
}

// launchAtLogin is read from the login item. An assignment asks the system only when the value
// differs, then mirrors the result.
TEST_F(SettingsTest, LaunchAtLoginFollowsTheLoginItem)
{
    m_loginItem.enabled = true;
    Settings &settings = open();
    EXPECT_TRUE(settings.launchAtLogin());

    settings.setLaunchAtLogin(true); // unchanged: the system is not asked
    EXPECT_EQ(m_loginItem.registerRequests, 0);

    settings.setLaunchAtLogin(false);
    EXPECT_EQ(m_loginItem.unregisterRequests, 1);
    EXPECT_FALSE(m_loginItem.enabled);
    EXPECT_FALSE(settings.launchAtLogin());

    settings.setLaunchAtLogin(true);
    EXPECT_EQ(m_loginItem.registerRequests, 1);
    EXPECT_TRUE(m_loginItem.enabled);
    EXPECT_TRUE(settings.launchAtLogin());
}

// When the login item refuses, the signal fires twice. It fires first with the wanted value while
// isSyncingLaunchAtLogin is false, then with the system's real state while it is true. Afterwards
// the flag is clear, the value matches the system, and exactly one request was made.
TEST_F(SettingsTest, RefusedLoginItemRequestsRollBackToTheSystemState)
{
    const struct {
        bool enabledBefore;
        bool wanted;
        QList<bool> deliveredValues;
    } cases[] = {
        {false, true, {true, false}},
        {true, false, {false, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wanted ? "register refused" : "unregister refused");
        // A fresh login item per case resets the request counters, and open() then builds a
        // Settings over it.
        m_loginItem = FakeLoginItem();
        m_loginItem.enabled = c.enabledBefore;
        m_loginItem.refuse = true;
        Settings &settings = open();

        QList<bool> delivered;
        QList<bool> syncingWhenDelivered;
        QObject::connect(&settings, &Settings::launchAtLoginChanged, [&](bool value) {
            delivered << value;
            syncingWhenDelivered << settings.isSyncingLaunchAtLogin();
        });
        settings.setLaunchAtLogin(c.wanted);

        EXPECT_EQ(settings.launchAtLogin(), c.enabledBefore);
        EXPECT_EQ(delivered, c.deliveredValues);
        EXPECT_EQ(syncingWhenDelivered, QList<bool>({false, true}));
        EXPECT_FALSE(settings.isSyncingLaunchAtLogin());
        EXPECT_EQ(m_loginItem.registerRequests + m_loginItem.unregisterRequests, 1);
    }
}

// refreshLaunchAtLogin re-reads the login item and signals only when the result differs from the
// held value. It never sends a request and never raises the syncing flag.
TEST_F(SettingsTest, RefreshFollowsAnItemRemovedElsewhereWithoutAskingTheSystem)
{
    m_loginItem.enabled = true;
    Settings &settings = open();
    QSignalSpy launch(&settings, &Settings::launchAtLoginChanged);

    settings.refreshLaunchAtLogin();
    // The state is unchanged, so there is no signal.
    EXPECT_EQ(launch.count(), 0);

    m_loginItem.enabled = false; // removed in the desktop's own settings
    settings.refreshLaunchAtLogin();

    EXPECT_FALSE(settings.launchAtLogin());
    EXPECT_EQ(launch.count(), 1);
    EXPECT_EQ(m_loginItem.registerRequests + m_loginItem.unregisterRequests, 0);
    EXPECT_FALSE(settings.isSyncingLaunchAtLogin());

    m_loginItem.enabled = true; // added elsewhere
    settings.refreshLaunchAtLogin();
    EXPECT_TRUE(settings.launchAtLogin());
    EXPECT_EQ(m_loginItem.registerRequests + m_loginItem.unregisterRequests, 0);
}

// subscribeToggleShortcut calls the handler at once with the current value, then on every
// assignment, repeats included. The connection lasts only as long as the receiver.
TEST_F(SettingsTest, ShortcutSubscriptionDeliversTheCurrentValueThenEveryAssignment)
{
    store("toggleShortcut", ToggleShortcut{15, 6144, "R"}.toJson());
    Settings &settings = open();
    auto receiver = std::make_unique<QObject>();
    QList<ToggleShortcut> delivered;
    settings.subscribeToggleShortcut(
        receiver.get(), [&](const ToggleShortcut &shortcut) { delivered << shortcut; });
    ASSERT_EQ(delivered, QList<ToggleShortcut>({{15, 6144, "R"}}));

    settings.setToggleShortcut(ToggleShortcut::presets().at(1));
    settings.setToggleShortcut(ToggleShortcut::presets().at(1));
    EXPECT_EQ(delivered, QList<ToggleShortcut>({{15, 6144, "R"},
                                                ToggleShortcut::presets().at(1),
                                                ToggleShortcut::presets().at(1)}));

    // Destroying the receiver ends the subscription, so the later assignment delivers nothing.
    receiver.reset();
    settings.setToggleShortcut(ToggleShortcut::defaultShortcut());
    EXPECT_EQ(delivered.size(), 3);
}

// subscribe takes a getter and its change signal, and gives the same current-value-then-changes
// delivery for any property.
TEST_F(SettingsTest, GenericSubscriptionWorksForAnyProperty)
{
    Settings &settings = open();
    QObject receiver;
    QList<bool> delivered;
    settings.subscribe(&Settings::physicalPixels, &Settings::physicalPixelsChanged, &receiver,
                       [&](bool physical) { delivered << physical; });
    settings.setPhysicalPixels(true);
    EXPECT_EQ(delivered, QList<bool>({false, true}));
}

namespace {

// One physical line and whether it lies in the general (top-level) section.
struct FileLine {
    // The raw bytes of the line, with the carriage return of a CRLF file included, so comparisons
    // are byte-exact.
    QByteArray text;
    // True for lines before any section header and for lines under a [General] header.
    bool general;
};

// Splits on '\n' only. A header line sets the flag for itself and the lines after it, and the
// header match ignores letter case, so [general] counts too.
QList<FileLine> fileLines(const QByteArray &text)
{
    QList<FileLine> lines;
    bool general = true;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            general = trimmed.toLower() == "[general]";
        lines.push_back({line, general});
    }
    return lines;
}

bool isLineOf(const FileLine &line, const QString &key)
{
    // Captures the run of non-space, non-'=' characters before the first '='. For "holdKey =
    // optionShift   ; trailing comment" that run is holdKey. The continuation line of a quoted
    // value has no '=' and never matches.
    static const QRegularExpression keyLine(QStringLiteral("^\\s*([^=\\s]+)\\s*="));
    const QRegularExpressionMatch match = keyLine.match(QString::fromUtf8(line.text));
    // Only general-section lines count, so the same key under [Elsewhere] is not one of the key's
    // lines.
    return line.general && match.hasMatch() && match.captured(1) == key;
}

// Every line of before is in after, unchanged and in order. The only lines that differ are
// top-level lines of key; a key that had no line gets one (with a [General] header and a blank
// line when the file had none), and a key that had one gets no second one.
void expectOnlyLinesOfKeyChanged(const QByteArray &before, const QByteArray &after,
                                 const QString &key)
{
    const QList<FileLine> old = fileLines(before);
    const QList<FileLine> now = fileLines(after);
    auto ofKey = [&](const FileLine &line) { return isLineOf(line, key); };
    const bool hadKey = std::any_of(old.begin(), old.end(), ofKey);
    // If the key was present before, its line count must not grow; if it was absent, exactly one
    // line must appear.
    EXPECT_EQ(std::count_if(now.begin(), now.end(), ofKey),
              hadKey ? std::count_if(old.begin(), old.end(), ofKey) : 1)
        << after.toStdString();
    // j walks through the old lines as lines of the new text are matched in order.
    qsizetype j = 0;
    for (const FileLine &line : now) {
        // A line identical to the next unmatched old line is kept as it is.
        if (j < old.size() && line.text == old[j].text) {
            ++j;
            continue;
        }
        const QByteArray trimmed = line.text.trimmed();
        // A [General] header or a blank line may be new only when the key had to be added.
        const bool header = !hadKey && (trimmed == "[General]" || trimmed.isEmpty());
        EXPECT_TRUE(ofKey(line) || header) << "changed: " << line.text.toStdString();
        if (hadKey) {
            // When the key existed, a changed line must take the place of one of its old lines, at
            // the same position.
            EXPECT_TRUE(j < old.size() && ofKey(old[j]));
            ++j;
        }
    }
    // Every old line was accounted for, so nothing was dropped or reordered.
    EXPECT_EQ(j, old.size()) << after.toStdString();
}

} // namespace

// Each of the five file shapes is written byte for byte and given each of the twelve assignments
// in turn. Only the assigned key's top-level lines may change, and a reopen must read the new
// value back.
TEST_F(SettingsTest, AnAssignmentRewritesItsOwnKeyAndKeepsEveryOtherByte)
{
    // Comments, spaces around '=', a trailing comment, an unknown key, a quoted value spanning two
    // lines, and a second section repeating captureMode and showInDock must all survive.
    const QByteArray handEdited = "; Linnaro preferences, tidied by hand\n"
                                  "[General]\n"
                                  "captureMode=once\n"
                                  "# the hold key I like\n"
                                  "holdKey = optionShift   ; trailing comment\n"
                                  "toggleShortcut=\"@ByteArray({\\\"keyCode\\\":15,"
                                  "\\\"carbonModifiers\\\":4608,\\\"keyLabel\\\":\\\"R\\\"})\"\n"
                                  "futureSetting=keep me, exactly\n"
                                  "note=\"first line\n"
                                  "second line\"\n"
                                  "LinnaroHistory=@Rect(10 20 300 400)\n"
                                  "\n"
                                  "[Elsewhere]\n"
                                  "captureMode=not the top-level one\n"
                                  "showInDock=also not\n";
    // CRLF line ends stay on each line after splitting on '\n', so unchanged lines must keep their
    // '\r'. Values that read as defaults must also stay as written.
    const QByteArray oddValues = "[General]\r\n"
                                 "captureMode=@Invalid()\r\n"
                                 "pinBehavior=\r\n"
                                 "showInDock=yes\r\n"
                                 "physicalPixels =   1   \r\n"
                                 "holdKey=\"optionShift\"\r\n"
                                 "snapToPrevious=@Variant(\\0\\0\\0\\x1\\x1)\r\n"
                                 "hasSeenOnboarding=true, false\r\n";
    // Keys before the first header belong to the top-level section.
    const QByteArray noGeneralHeader = "captureMode=always\n"
                                       "unknown=1\n"
                                       "[Window]\n"
                                       "geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)\n";
    // There are no top-level keys at all, so an added key needs a [General] header, and the
    // showInDock under [Window] must stay.
    const QByteArray otherSectionsOnly = "; sections of another tool\n"
                                         "[Window]\n"
                                         "showInDock=not ours\n";
    const QByteArray keysWithoutSections = "; no sections at all\nunknown=1\n";
    const struct {
        const char *name;
        QByteArray text;
    } files[] = {
        {"hand-edited file with comments", handEdited},
        {"odd values and CRLF line ends", oddValues},
        {"keys before any section header", noGeneralHeader},
        {"only another program's sections", otherSectionsOnly},
        {"keys and no sections", keysWithoutSections},
    };

    using Assign = std::function<void(Settings &, IniFileDefaults &)>;
    using Check = std::function<bool(const Settings &)>;
    const ToggleShortcut space{49, 4096, "Space"};
    // The negative x checks that a rect with negative coordinates is written and read back intact.
    const QRect frame(-40, 25, 360, 520);
    const struct {
        const char *key;
        Assign assign;
        Check check;
    } assignments[] = {
        {"captureMode", [](Settings &s, auto &) { s.setCaptureMode(CaptureMode::Always); },
         [](const Settings &s) { return s.captureMode() == CaptureMode::Always; }},
        {"holdKey", [](Settings &s, auto &) { s.setHoldKey(HoldKey::Shift); },
         [](const Settings &s) { return s.holdKey() == HoldKey::Shift; }},
        {"toggleShortcut", [&](Settings &s, auto &) { s.setToggleShortcut(space); },
         [&](const Settings &s) { return s.toggleShortcut() == space; }},
        {"pinBehavior", [](Settings &s, auto &) { s.setPinBehavior(PinBehavior::Fade); },
         [](const Settings &s) { return s.pinBehavior() == PinBehavior::Fade; }},
        {"snapToPrevious", [](Settings &s, auto &) { s.setSnapToPrevious(true); },
         [](const Settings &s) { return s.snapToPrevious(); }},
        {"physicalPixels", [](Settings &s, auto &) { s.setPhysicalPixels(false); },
         [](const Settings &s) { return !s.physicalPixels(); }},
        {"showInDock", [](Settings &s, auto &) { s.setShowInDock(false); },
         [](const Settings &s) { return !s.showInDock(); }},
        {"hasSeenOnboarding", [](Settings &s, auto &) { s.setHasSeenOnboarding(true); },
         [](const Settings &s) { return s.hasSeenOnboarding(); }},
        {"realUnit", [](Settings &s, auto &) { s.setRealUnit(RealUnit::Millimetres); },
         [](const Settings &s) { return s.realUnit() == RealUnit::Millimetres; }},
        {"customScale",
         [](Settings &s, auto &) {
             s.setCustomScale({2.5, "ft"});
         },
         [](const Settings &s) {
             return s.customScale() == CustomScale{2.5, "ft"};
         }},
        {"screenCalibrations", [](Settings &s, auto &) { s.setScreenCalibration("DP-1", 300.25); },
         [](const Settings &s) { return s.screenCalibration("DP-1") == 300.25; }},
        // The history panel remembers its frame in the same file.
        {"LinnaroHistory",
         [&](Settings &, IniFileDefaults &d) { d.setValue("LinnaroHistory", frame); },
         [](const Settings &) { return true; }},
    };

    for (const auto &file : files) {
        for (const auto &a : assignments) {
            SCOPED_TRACE(std::string(file.name) + ": " + a.key);
            QFile::remove(path());
            {
                // The file is written with QFile so its exact bytes are in place, and it is closed
                // at the end of the block before open() reads it.
                QFile out(path());
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(file.text);
            }
            Settings &settings = open();
            // The assignment also gets the storage object, so the last row can write to it
            // directly.
            a.assign(settings, storage());

            const QByteArray after = fileText();
            expectOnlyLinesOfKeyChanged(file.text, after, QString::fromLatin1(a.key));
            // Reopening checks that the rewritten line still parses to the assigned value.
            EXPECT_TRUE(a.check(reopen())) << after.toStdString();
            if (QLatin1String(a.key) == QLatin1String("LinnaroHistory"))
                EXPECT_EQ(IniFileDefaults(path()).value(a.key).toRect(), frame);
        }
    }
}

// With no file, one assignment writes exactly a [General] header and that one key, with the enum
// as its bare raw name.
TEST_F(SettingsTest, FirstAssignmentInAnEmptyPlaceCreatesTheFile)
{
    open().setHoldKey(HoldKey::Option);
    EXPECT_EQ(fileText(), "[General]\nholdKey=option\n");
    EXPECT_EQ(reopen().holdKey(), HoldKey::Option);
}
