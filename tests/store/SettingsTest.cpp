#include "store/Settings.h"

#include "FakeLoginItem.h"
#include "platform/TaskbarPolicy.h"
#include "store/PinBehaviorListener.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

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
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("Linnaro.conf")); }

    // Leaves values in storage as an earlier run or another program would have.
    void store(const QString &key, const QVariant &value)
    {
        QSettings storage(path(), QSettings::IniFormat);
        storage.setValue(key, value);
    }

    Settings &open()
    {
        m_settings.reset();
        m_storage = std::make_unique<QSettings>(path(), QSettings::IniFormat);
        m_settings = std::make_unique<Settings>(*m_storage, m_loginItem, m_taskbar);
        return *m_settings;
    }

    Settings &reopen()
    {
        m_settings.reset();
        m_storage->sync();
        return open();
    }

    QSettings &storage() { return *m_storage; }

    QTemporaryDir m_dir;
    FakeLoginItem m_loginItem;
    TaskbarPolicy m_taskbar;
    std::unique_ptr<QSettings> m_storage;
    std::unique_ptr<Settings> m_settings;
};

} // namespace

TEST_F(SettingsTest, EmptyStorageGivesTheDefaults)
{
    const Settings &settings = open();
    EXPECT_EQ(settings.captureMode(), CaptureMode::HoldShift);
    EXPECT_EQ(settings.holdKey(), HoldKey::ControlShift);
    EXPECT_EQ(settings.toggleShortcut(), (ToggleShortcut{46, 6144, "M"}));
    EXPECT_EQ(settings.pinBehavior(), PinBehavior::Stay);
    EXPECT_FALSE(settings.pinsHidden());
    EXPECT_FALSE(settings.snapToPrevious());
    EXPECT_FALSE(settings.physicalPixels());
    EXPECT_TRUE(settings.showInDock());
    EXPECT_FALSE(settings.hasSeenOnboarding());
    EXPECT_FALSE(settings.launchAtLogin());
    EXPECT_FALSE(settings.isSyncingLaunchAtLogin());
}

TEST_F(SettingsTest, StoredValuesLoadWithQuietFallbacks)
{
    using Check = std::function<void(const Settings &)>;
    const QByteArray rShortcut = ToggleShortcut{15, 4608, "R"}.toJson();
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored.toString().toStdString());
        QFile::remove(path());
        store(QLatin1String(c.key), c.stored);
        c.check(open());
    }
}

TEST_F(SettingsTest, LoadingRunsNoSideEffects)
{
    store("showInDock", false);
    store("captureMode", "Once");
    m_loginItem.enabled = true;
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    QSignalSpy taskbarChanges(&m_taskbar, &TaskbarPolicy::changed);

    const Settings &settings = open();
    storage().sync();

    EXPECT_FALSE(settings.showInDock());
    EXPECT_TRUE(settings.launchAtLogin());
    EXPECT_TRUE(m_taskbar.showsInTaskbar());
    EXPECT_EQ(taskbarChanges.count(), 0);
    EXPECT_EQ(m_loginItem.registerRequests + m_loginItem.unregisterRequests, 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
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

    const Settings &again = reopen();
    EXPECT_EQ(again.captureMode(), CaptureMode::Always);
    EXPECT_EQ(again.holdKey(), HoldKey::ControlOption);
    EXPECT_EQ(again.toggleShortcut(), shortcut);
    EXPECT_EQ(again.pinBehavior(), PinBehavior::Fade);
    EXPECT_FALSE(again.pinsHidden());
    EXPECT_TRUE(again.snapToPrevious());
    EXPECT_TRUE(again.physicalPixels());
    EXPECT_FALSE(again.showInDock());
    EXPECT_TRUE(again.hasSeenOnboarding());

    EXPECT_EQ(storage().value("captureMode"), QVariant("always"));
    EXPECT_EQ(storage().value("holdKey"), QVariant("controlOption"));
    EXPECT_EQ(storage().value("toggleShortcut"), QVariant(shortcut.toJson()));
    EXPECT_FALSE(storage().contains("pinsHidden"));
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

    settings.setCaptureMode(CaptureMode::Once);

    EXPECT_EQ(events, QStringList({"changed:holdShift", "captureModeChanged:once/once/stored:"}));
    EXPECT_EQ(storage().value("captureMode"), QVariant("once"));
}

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
        storage().setValue(QLatin1String(c.key), "left by someone else");
        QSignalSpy announcements(&settings, &Settings::changed);
        c.assign();
        EXPECT_EQ(announcements.count(), 1);
        EXPECT_EQ(storage().value(QLatin1String(c.key)), c.written);
    }
}

TEST_F(SettingsTest, ShowInDockSwitchesTheTaskbarPolicyOnlyWhenItDiffers)
{
    Settings &settings = open();
    QSignalSpy policyChanges(&m_taskbar, &TaskbarPolicy::changed);

    settings.setShowInDock(false);
    EXPECT_FALSE(m_taskbar.showsInTaskbar());
    EXPECT_EQ(policyChanges.count(), 1);

    storage().remove("showInDock");
    settings.setShowInDock(false);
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
    listener.onCall = [&] { storedWhenTold << storage().value("pinBehavior").toString(); };
    settings.setPinBehaviorListener(&listener);

    settings.setPinBehavior(PinBehavior::Fade);
    settings.setPinBehavior(PinBehavior::Stay);
    settings.setPinBehavior(PinBehavior::Stay);

    EXPECT_EQ(listener.calls,
              QList<PinBehavior>({PinBehavior::Fade, PinBehavior::Stay, PinBehavior::Stay}));
    EXPECT_EQ(storedWhenTold, QStringList({"fade", "stay", "stay"}));
}

TEST_F(SettingsTest, PinsHiddenIsNeverStored)
{
    Settings &settings = open();
    QSignalSpy hidden(&settings, &Settings::pinsHiddenChanged);
    settings.setPinsHidden(true);
    EXPECT_TRUE(settings.pinsHidden());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_TRUE(storage().allKeys().isEmpty());
    EXPECT_FALSE(reopen().pinsHidden());
}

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

TEST_F(SettingsTest, RefreshFollowsAnItemRemovedElsewhereWithoutAskingTheSystem)
{
    m_loginItem.enabled = true;
    Settings &settings = open();
    QSignalSpy launch(&settings, &Settings::launchAtLoginChanged);

    settings.refreshLaunchAtLogin();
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

    receiver.reset();
    settings.setToggleShortcut(ToggleShortcut::defaultShortcut());
    EXPECT_EQ(delivered.size(), 3);
}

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
