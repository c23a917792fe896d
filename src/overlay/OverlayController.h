#pragma once

#include "overlay/HistoryPanelPresenter.h"
#include "overlay/MeasurementObserver.h"
#include "overlay/OverlaySurface.h"
#include "store/CaptureMode.h"
#include "store/PinBehaviorListener.h"

#include <QList>
#include <QObject>
#include <memory>
#include <vector>

class Desktop;
class EscapeKeyFilter;
class HistoryStore;
class InputWatch;
class PollGate;
class Scheduler;
class ScreenGrabber;
class Settings;
class QWindow;
class ToolKeyFilter;

// Owns the measurement overlay: one surface per screen while active, a 60 Hz poll deciding for
// every screen whether it measures, where the pointer hovers, whether the window takes clicks
// and whether it is on screen, and Esc handling. A change of the screen list restarts it.
// The poll runs only while something can change (see PollGate): an idle overlay costs nothing.
class OverlayController : public QObject, public PinBehaviorListener, public MeasurementObserver {
    Q_OBJECT
public:
    OverlayController(Desktop &desktop, InputWatch &inputWatch, Settings &settings,
                      Scheduler &scheduler, HistoryStore &history,
                      OverlaySurfaceFactory surfaceFactory, QObject *parent = nullptr);
    ~OverlayController() override;

    // Takes each screen's picture when it starts measuring, for the edge tools; without one (the
    // default) those tools say why they are off.
    void setScreenGrabber(ScreenGrabber *grabber) { m_grabber = grabber; }

    // Shown by the screen models after kept measurements; may be null (nothing is shown).
    void setHistoryPanel(HistoryPanelPresenter *panel) { m_panelRelay.target = panel; }

    bool isActive() const { return m_isActive; }
    // In once mode: the next drag will be measured.
    bool armed() const { return m_armed; }
    // One per screen, in the desktop's screen order; empty while inactive.
    QList<OverlaySurface *> surfaces() const;

    // No-op when active.
    void start();
    void stop();
    // Pause/resume: start when inactive; in once mode disarm or re-arm; else stop.
    void toggle();
    // Re-arms once mode and takes the keyboard; nothing while inactive.
    void arm();

    // The desktop's "hold to measure" shortcut is down: in hold mode it arms like the chord,
    // where the chord itself cannot be read (over other programs' windows on Wayland).
    void setHeldByShortcut(bool held);

    void measurementFinished() override;
    void pinBehaviorChanged(PinBehavior behavior) override;

    // One poll: reads the pointer and modifiers once and writes only what changed. Runs at
    // 60 Hz while something can change; public so tests drive it without waiting.
    void tick();
    const PollGate &poll() const { return *m_poll; }
    // Decides whose Esc it is.
    const EscapeKeyFilter &escapeFilter() const { return *m_escapeFilter; }

signals:
    void changed();
    void isActiveChanged(bool active);
    void armedChanged(bool armed);

private:
    void setActive(bool active);
    void setArmed(bool armed);
    void takeKeyboard();
    void handleEscape();
    bool isOverlayWindow(const QWindow *window) const;
    void scheduleRestart();
    void restartForScreenChange();
    void applyPanelAreas();
    // Always and once modes need the keyboard for Esc as soon as they are chosen.
    void handOverKeyboardFor(CaptureMode mode);
    void retireSurfaces();
    // The poll must keep running although no input arrives: a chord held, a drag running.
    bool busy() const;
    void wakePoll();
    // Before a screen starts measuring, while its window shows nothing but its pins.
    void takePicture(OverlaySurface &surface);

    Desktop &m_desktop;
    Settings &m_settings;
    Scheduler &m_scheduler;
    HistoryStore &m_history;
    OverlaySurfaceFactory m_surfaceFactory;
    ScreenGrabber *m_grabber = nullptr;

    // Models reach the panel through this, so one registered after they were made is used too.
    class PanelRelay final : public HistoryPanelPresenter {
    public:
        bool dismissedByUser() const override { return !target || target->dismissedByUser(); }
        void show() override
        {
            if (target)
                target->show();
        }
        HistoryPanelPresenter *target = nullptr;
    };
    PanelRelay m_panelRelay;

    std::vector<std::unique_ptr<OverlaySurface>> m_surfaces;
    // Stopped surfaces wait here for the next turn of the event loop before they are destroyed.
    std::vector<std::unique_ptr<OverlaySurface>> m_retired;
    PollGate *m_poll = nullptr;
    EscapeKeyFilter *m_escapeFilter = nullptr;
    ToolKeyFilter *m_toolKeys = nullptr;
    QMetaObject::Connection m_screenConnection;
    QMetaObject::Connection m_panelConnection;
    bool m_restartPending = false;
    bool m_isActive = false;
    bool m_armed = false;
    bool m_heldByShortcut = false;
};
