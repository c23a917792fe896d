#pragma once

#include "store/CaptureMode.h"
#include "store/HoldKey.h"
#include "store/PinBehavior.h"
#include "store/ToggleShortcut.h"

#include <QAbstractButton>
#include <QHash>
#include <QList>

class CustomScaleEditor;
class CalibrationPresenter;
class OnboardingPresenter;
class QAction;
class QActionGroup;
class QMenu;
class Settings;
class ToolMenu;
class UnitsMenu;

// The header's gear: a menu with every setting, each choice assigned to the settings object (so
// its own reactions run), and the two ways into the walkthrough. Titles and marks follow the
// settings as they change. Texts are shown in the desktop's words.
class SettingsMenu : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int Size = 24;
    static constexpr int CustomShortcutStep = 2;
    static constexpr int HowToUseStep = 0;

    SettingsMenu(Settings &settings, OnboardingPresenter *onboarding, QWidget *parent = nullptr);
    ~SettingsMenu() override;

    // The walkthrough may be created after the panel; without one its entries are disabled.
    void setOnboardingPresenter(OnboardingPresenter *onboarding);

    // Without an editor "Custom scale…" is disabled.
    void setCustomScaleEditor(CustomScaleEditor *editor);
    // "Calibrate…" is disabled until there is one.
    void setCalibrationPresenter(CalibrationPresenter *calibration);
    QAction *calibrateItem() const { return m_calibrateItem; }

    // With no tray to hold it, the menu also offers "Quit Linnaro".
    void setQuitOffered(bool offered);
    bool quitOffered() const;

    QMenu *menu() const { return m_menu; }
    QMenu *holdKeyMenu() const { return m_holdKeyMenu; }
    QMenu *shortcutMenu() const { return m_shortcutMenu; }
    UnitsMenu *unitsMenu() const { return m_unitsMenu; }
    ToolMenu *toolMenu() const { return m_toolMenu; }
    QAction *copyAllItem() const { return m_copyAllItem; }
    QAction *exportItem() const { return m_exportItem; }

    // Opens the menu under the button.
    void popUp();

    QSize sizeHint() const override;

signals:
    // The "History" section's items.
    void copyAllRequested();
    void exportRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void refresh();
    QAction *addChoice(QMenu *menu, QActionGroup *group, std::function<void()> choose);
    QAction *addToggle(QMenu *menu, std::function<void(bool)> set);

    Settings &m_settings;
    OnboardingPresenter *m_onboarding;
    CalibrationPresenter *m_calibration = nullptr;
    QMenu *m_menu;
    QMenu *m_holdKeyMenu = nullptr;
    QMenu *m_shortcutMenu = nullptr;
    ToolMenu *m_toolMenu = nullptr;
    QHash<CaptureMode, QAction *> m_captureModeItems;
    QHash<HoldKey, QAction *> m_holdKeyItems;
    QList<QAction *> m_presetItems;
    QHash<PinBehavior, QAction *> m_pinBehaviorItems;
    QAction *m_snapItem = nullptr;
    QAction *m_pointsItem = nullptr;
    QAction *m_pixelsItem = nullptr;
    UnitsMenu *m_unitsMenu = nullptr;
    QAction *m_calibrateItem = nullptr;
    QAction *m_launchAtLoginItem = nullptr;
    QAction *m_showInDockItem = nullptr;
    QAction *m_copyAllItem = nullptr;
    QAction *m_exportItem = nullptr;
    QAction *m_customShortcutItem = nullptr;
    QAction *m_howToUseItem = nullptr;
    QAction *m_quitSeparator = nullptr;
    QAction *m_quitItem = nullptr;
};
