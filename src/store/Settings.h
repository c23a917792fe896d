#pragma once

#include "store/CaptureMode.h"
#include "store/CustomScale.h"
#include "store/HoldKey.h"
#include "store/MeasureTool.h"
#include "store/PinBehavior.h"
#include "store/RealUnit.h"
#include "store/ToggleShortcut.h"

#include <QHash>
#include <QObject>
#include <functional>

class UserDefaults;
class LoginItem;
class TaskbarPolicy;
class PinBehaviorListener;

// Every user preference, loaded from storage at creation and written back on each assignment:
// loading writes nothing, and an assignment writes its own key only.
//
// Order of one assignment, the same for every property and even when the value is unchanged:
//   1. changed()            - the whole-object announcement; getters still give the old value
//   2. the value is stored
//   3. <property>Changed(v) - with the new value; getters give it too, so views can re-read
//   4. side effects         - storage write, taskbar policy, login item, pin behaviour listener
class Settings : public QObject {
    Q_OBJECT
public:
    Settings(UserDefaults &storage, LoginItem &loginItem, TaskbarPolicy &taskbar,
             QObject *parent = nullptr);
    ~Settings() override;

    // Storage keys.
    static constexpr const char *CaptureModeKey = "captureMode";
    static constexpr const char *HoldKeyKey = "holdKey";
    static constexpr const char *ToggleShortcutKey = "toggleShortcut";
    static constexpr const char *PinBehaviorKey = "pinBehavior";
    static constexpr const char *SnapToPreviousKey = "snapToPrevious";
    static constexpr const char *PhysicalPixelsKey = "physicalPixels";
    static constexpr const char *ShowInDockKey = "showInDock";
    static constexpr const char *HasSeenOnboardingKey = "hasSeenOnboarding";
    static constexpr const char *RealUnitKey = "realUnit";
    static constexpr const char *CustomScaleKey = "customScale";
    static constexpr const char *ScreenCalibrationsKey = "screenCalibrations";
    static constexpr const char *MeasureToolKey = "measureTool";
    static constexpr const char *SnapToEdgesKey = "snapToEdges";
    static constexpr const char *EdgeToleranceKey = "edgeTolerance";
    static constexpr int DefaultEdgeTolerance = 30;

    CaptureMode captureMode() const { return m_captureMode; }
    void setCaptureMode(CaptureMode mode);
    HoldKey holdKey() const { return m_holdKey; }
    void setHoldKey(HoldKey key);
    ToggleShortcut toggleShortcut() const { return m_toggleShortcut; }
    void setToggleShortcut(const ToggleShortcut &shortcut);
    PinBehavior pinBehavior() const { return m_pinBehavior; }
    void setPinBehavior(PinBehavior behavior);
    // Not stored: false at every start.
    bool pinsHidden() const { return m_pinsHidden; }
    void setPinsHidden(bool hidden);
    bool snapToPrevious() const { return m_snapToPrevious; }
    void setSnapToPrevious(bool snap);
    MeasureTool measureTool() const { return m_measureTool; }
    void setMeasureTool(MeasureTool tool);
    // Line, Box and Free ends snap to an edge on screen within a few device pixels.
    bool snapToEdges() const { return m_snapToEdges; }
    void setSnapToEdges(bool snap);
    // How much a channel (0-255) must change between neighbouring pixels to make an edge; values
    // outside 1-254 are not taken.
    int edgeTolerance() const { return m_edgeTolerance; }
    void setEdgeTolerance(int tolerance);
    bool physicalPixels() const { return m_physicalPixels; }
    void setPhysicalPixels(bool physical);
    // A unit of the world to count in, shown in place of points or pixels; none counts in points
    // or pixels as physicalPixels says. Records keep their points or pixels either way.
    std::optional<RealUnit> realUnit() const { return m_realUnit; }
    void setRealUnit(std::optional<RealUnit> unit);
    CustomScale customScale() const { return m_customScale; }
    // An invalid scale is not taken.
    void setCustomScale(const CustomScale &scale);
    // Calibrated screen widths in millimetres by ScreenInfo::identity.
    QHash<QString, double> screenCalibrations() const { return m_screenCalibrations; }
    std::optional<double> screenCalibration(const QString &identity) const;
    // Keeps a calibrated width for the screen; none forgets it. Widths that are not finite and
    // above 0 are not taken.
    void setScreenCalibration(const QString &identity, std::optional<double> widthMillimetres);
    bool showInDock() const { return m_showInDock; }
    void setShowInDock(bool show);
    bool hasSeenOnboarding() const { return m_hasSeenOnboarding; }
    void setHasSeenOnboarding(bool seen);
    // Mirrors the login item; assigning asks the system, and a refusal brings it back in line.
    bool launchAtLogin() const { return m_launchAtLogin; }
    void setLaunchAtLogin(bool launch);

    // Brings launchAtLogin into line with the system without asking the system to change.
    void refreshLaunchAtLogin();
    // Empty where the system offers login items; otherwise one sentence saying why it does not,
    // for the menus to show beside the disabled item.
    QString launchAtLoginUnavailableReason() const;
    // What to show beside the launch-at-login item: the reason it is unavailable, or what the
    // user must do for a registration the system holds back; empty when neither. Asks the
    // system each time.
    QString launchAtLoginNote() const;
    bool isSyncingLaunchAtLogin() const { return m_isSyncingLaunchAtLogin; }

    // Why the last write to the settings file failed, in a few plain words; empty once one
    // succeeds. Covers every write to the storage, the panel's remembered frame included.
    QString storageProblem() const;

    // Told after every pin behaviour assignment; may be null.
    void setPinBehaviorListener(PinBehaviorListener *listener) { m_pinBehaviorListener = listener; }

    // Calls slot with the current value at once, then with every assigned value, e.g.
    // subscribe(&Settings::toggleShortcut, &Settings::toggleShortcutChanged, this, slot).
    template <typename Getter, typename Signal, typename Slot>
    QMetaObject::Connection subscribe(Getter getter, Signal signal, const QObject *receiver,
                                      Slot slot)
    {
        slot((this->*getter)());
        return connect(this, signal, receiver, std::move(slot));
    }
    QMetaObject::Connection
    subscribeToggleShortcut(const QObject *receiver,
                            std::function<void(const ToggleShortcut &)> slot);

signals:
    void changed();
    void captureModeChanged(CaptureMode mode);
    void holdKeyChanged(HoldKey key);
    void toggleShortcutChanged(const ToggleShortcut &shortcut);
    void pinBehaviorChanged(PinBehavior behavior);
    void pinsHiddenChanged(bool hidden);
    void snapToPreviousChanged(bool snap);
    void physicalPixelsChanged(bool physical);
    void measureToolChanged(MeasureTool tool);
    void snapToEdgesChanged(bool snap);
    void edgeToleranceChanged(int tolerance);
    void realUnitChanged(std::optional<RealUnit> unit);
    void customScaleChanged(const CustomScale &scale);
    void screenCalibrationsChanged();
    void showInDockChanged(bool show);
    void hasSeenOnboardingChanged(bool seen);
    void launchAtLoginChanged(bool launch);
    void storageProblemChanged(const QString &problem);

private:
    void load();
    void updateLoginItem(bool oldValue, bool newValue);

    UserDefaults &m_storage;
    LoginItem &m_loginItem;
    TaskbarPolicy &m_taskbar;
    PinBehaviorListener *m_pinBehaviorListener = nullptr;

    CaptureMode m_captureMode = CaptureMode::HoldShift;
    HoldKey m_holdKey = HoldKey::ControlShift;
    ToggleShortcut m_toggleShortcut;
    PinBehavior m_pinBehavior = PinBehavior::Stay;
    bool m_pinsHidden = false;
    bool m_snapToPrevious = false;
    bool m_physicalPixels = false;
    MeasureTool m_measureTool = MeasureTool::Line;
    bool m_snapToEdges = false;
    int m_edgeTolerance = DefaultEdgeTolerance;
    std::optional<RealUnit> m_realUnit;
    CustomScale m_customScale;
    QHash<QString, double> m_screenCalibrations;
    bool m_showInDock = true;
    bool m_hasSeenOnboarding = false;
    bool m_launchAtLogin = false;
    bool m_isSyncingLaunchAtLogin = false;
};
