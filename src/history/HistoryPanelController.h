#pragma once

#include "overlay/HistoryPanelPresenter.h"

#include <QObject>

class Desktop;
class GlassPanel;
class HistoryExporter;
class HistoryStore;
class HistoryView;
class CustomScaleEditor;
class CalibrationPresenter;
class OnboardingPresenter;
class OverlayController;
class Pasteboard;
class Scheduler;
class Settings;
class TaskbarPolicy;
class UserDefaults;

// The one owner of the history panel. It builds the panel on the first show and keeps it for
// the rest of the process (hiding only orders it out), places it the first time in the top-right
// corner of the screen under the pointer, keeps it on a screen, and remembers where the user put
// it. Once the user closes the panel, finished measurements no longer bring it back until it is
// shown again by any path (menu, reopening the program, end of the walkthrough).
class HistoryPanelController : public QObject, public HistoryPanelPresenter {
    Q_OBJECT
public:
    // Where the panel's frame is remembered across launches.
    static constexpr const char *FrameKey = "LinnaroHistory";
    // The folder of the last export, where the next export dialog opens.
    static constexpr const char *ExportFolderKey = "lastExportFolder";

    // frameStorage keeps the panel's frame; onboarding may be null until the walkthrough exists.
    HistoryPanelController(Desktop &desktop, Settings &settings, HistoryStore &store,
                           OverlayController &overlay, Scheduler &scheduler, Pasteboard &pasteboard,
                           TaskbarPolicy &taskbar, UserDefaults &frameStorage,
                           OnboardingPresenter *onboarding = nullptr, QObject *parent = nullptr);
    ~HistoryPanelController() override;

    // Clears dismissedByUser, builds the panel if needed, keeps it on a screen and brings it to
    // the front without activating the program.
    void show() override;
    bool dismissedByUser() const override { return m_dismissedByUser; }
    void setDismissedByUser(bool dismissed) { m_dismissedByUser = dismissed; }
    // The close action: the user hid the panel.
    void hideByUser();

    // Null until the first show.
    GlassPanel *panel() const { return m_panel; }
    HistoryView *view() const { return m_view; }
    bool isPanelVisible() const;

    void setOnboardingPresenter(OnboardingPresenter *onboarding);
    // The gear menu's "Custom scale…" opens it; may come after the panel.
    void setCustomScaleEditor(CustomScaleEditor *editor);
    // What the gear menu's "Calibrate…" opens; none disables it.
    void setCalibrationPresenter(CalibrationPresenter *calibration);
    // Whether the gear menu offers "Quit Linnaro" (when there is no tray to quit from).
    void setQuitOffered(bool offered);

    // Copy All: the rows the panel shows (the filter's matches), or every measurement while the
    // panel is hidden, as tab-separated lines on the clipboard.
    void copyAll();
    // Export History…: the save dialog, then the whole history written to the chosen file.
    void exportHistory();
    HistoryExporter &exporter() const { return *m_exporter; }

    // Moves (and shrinks where needed) the panel into the work area of the screen it overlaps
    // most; no change when it already lies inside.
    void keepOnScreen();

signals:
    void panelVisibilityChanged(bool visible);

private:
    void makePanel();
    void placeInitially();

    Desktop &m_desktop;
    Settings &m_settings;
    HistoryStore &m_store;
    OverlayController &m_overlay;
    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;
    TaskbarPolicy &m_taskbar;
    UserDefaults &m_frameStorage;
    OnboardingPresenter *m_onboarding;
    CustomScaleEditor *m_customScaleEditor = nullptr;
    CalibrationPresenter *m_calibration = nullptr;
    GlassPanel *m_panel = nullptr;
    HistoryView *m_view = nullptr;
    HistoryExporter *m_exporter;
    bool m_dismissedByUser = false;
    bool m_quitOffered = false;
};
