#pragma once

#include "store/ToggleShortcut.h"

#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>

class CustomScaleEditor;
class CalibrationPresenter;
class HistoryPanelAccess;
class OnboardingPresenter;
class OverlayController;
class Settings;
class StatusMenu;

// Wires the program together at launch and carries every action of the status menu.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    // Registers a system-wide hot key for a shortcut; the registration lasts as long as the
    // returned handle. A refused registration still returns a handle that does nothing.
    using HotKeyFactory =
        std::function<std::shared_ptr<void>(const ToggleShortcut &, std::function<void()> action)>;

    AppDelegate(Settings &settings, OverlayController &overlay, HistoryPanelAccess &history,
                OnboardingPresenter *onboarding, HotKeyFactory hotKeyFactory,
                QObject *parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence: menus, hot key subscription, overlay start, first-run onboarding.
    void applicationDidFinishLaunching();
    // The program was started again while running: bring the history panel back.
    void reopen();

    StatusMenu &statusMenu() { return *m_statusMenu; }
    bool hasHotKey() const { return m_hotKey != nullptr; }

    // Asked from the command line (another start of the program).
    void startMeasuring();
    void stopMeasuring();
    void toggleMeasuring();

    // Status menu actions.
    void toggleOverlay();
    void toggleHistory();
    void copyAll();
    void exportHistory();
    void toggleEye();
    void showTutorial();
    void openCustomShortcut();
    void setHold();
    void setOnce();
    void setAlways();
    void setStay();
    void setFade();
    void toggleSnap();
    void usePoints();
    void usePixels();
    // Calibrates the screen under the pointer; nothing without a calibration presenter.
    void calibrate();
    void toggleLaunchAtLogin();
    void toggleShowInDock();
    // The represented object must be a hold key's raw value string; anything else does nothing.
    void selectHoldKey(const QVariant &representedObject);
    // The represented object must hold a ToggleShortcut; anything else does nothing.
    void selectShortcutPreset(const QVariant &representedObject);

    // Made after the delegate; without one "Calibrate…" is disabled.
    void setCalibrationPresenter(CalibrationPresenter *calibration) { m_calibration = calibration; }
    bool canCalibrate() const { return m_calibration != nullptr; }

    Settings &settings() { return m_settings; }
    // Opens the custom scale's panel from the "Units" submenu; may be set after construction.
    void setCustomScaleEditor(CustomScaleEditor *editor) { m_customScaleEditor = editor; }
    CustomScaleEditor *customScaleEditor() const { return m_customScaleEditor; }
    OverlayController &overlay() { return m_overlay; }
    HistoryPanelAccess &history() { return m_history; }

private:
    void registerToggleHotKey(const ToggleShortcut &shortcut);

    Settings &m_settings;
    CustomScaleEditor *m_customScaleEditor = nullptr;
    OverlayController &m_overlay;
    HistoryPanelAccess &m_history;
    OnboardingPresenter *m_onboarding;
    CalibrationPresenter *m_calibration = nullptr;
    HotKeyFactory m_hotKeyFactory;
    std::shared_ptr<void> m_hotKey;
    QMetaObject::Connection m_shortcutSub;
    std::unique_ptr<StatusMenu> m_statusMenu;
};

Q_DECLARE_METATYPE(ToggleShortcut)
