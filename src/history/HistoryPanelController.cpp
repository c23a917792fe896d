#include "HistoryPanelController.h"

#include "history/GlassPanel.h"
#include "history/HistoryExporter.h"
#include "history/HistoryHeader.h"
#include "history/HistoryListModel.h"
#include "history/HistoryView.h"
#include "history/PanelPlacement.h"
#include "history/SettingsMenu.h"
#include "platform/Desktop.h"
#include "platform/Pasteboard.h"
#include "platform/ScreenCoordinates.h"
#include "platform/WindowStacking.h"
#include "store/HistoryExport.h"
#include "store/HistoryStore.h"
#include "store/UserDefaults.h"
#include "theme/FirstMouseHostingView.h"

#include <QEvent>
#include <QWindow>

HistoryPanelController::HistoryPanelController(Desktop &desktop, Settings &settings,
                                               HistoryStore &store, OverlayController &overlay,
                                               Scheduler &scheduler, Pasteboard &pasteboard,
                                               TaskbarPolicy &taskbar, UserDefaults &frameStorage,
                                               OnboardingPresenter *onboarding, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_settings(settings)
    , m_store(store)
    , m_overlay(overlay)
    , m_scheduler(scheduler)
    , m_pasteboard(pasteboard)
    , m_taskbar(taskbar)
    , m_frameStorage(frameStorage)
    , m_onboarding(onboarding)
    , m_exporter(new HistoryExporter(store, this))
{
    // A display that went away or shrank must not leave the panel out of reach.
    connect(&m_desktop, &Desktop::screensChanged, this, [this] {
        if (isPanelVisible())
            keepOnScreen();
    });
}

HistoryPanelController::~HistoryPanelController()
{
    delete m_panel;
}

void HistoryPanelController::show()
{
    m_dismissedByUser = false;
    if (!m_panel)
        makePanel();
    m_view->model()->refreshDay();
    keepOnScreen();
    m_panel->orderFront();
}

void HistoryPanelController::copyAll()
{
    if (isPanelVisible())
        m_pasteboard.setText(m_view->shownRowsAsText());
    else
        m_pasteboard.setText(
            HistoryExport::tabSeparated(m_store.items(), QTimeZone::systemTimeZone()));
}

void HistoryPanelController::exportHistory()
{
    m_exporter->run(isPanelVisible() ? m_panel : nullptr);
}

void HistoryPanelController::hideByUser()
{
    m_dismissedByUser = true;
    if (m_panel)
        m_panel->hide();
}

bool HistoryPanelController::isPanelVisible() const
{
    return m_panel && m_panel->isVisible();
}

void HistoryPanelController::setOnboardingPresenter(OnboardingPresenter *onboarding)
{
    m_onboarding = onboarding;
    if (m_view)
        m_view->setOnboardingPresenter(onboarding);
}

void HistoryPanelController::setCustomScaleEditor(CustomScaleEditor *editor)
{
    m_customScaleEditor = editor;
    if (m_view)
        m_view->setCustomScaleEditor(editor);
}

void HistoryPanelController::setCalibrationPresenter(CalibrationPresenter *calibration)
{
    m_calibration = calibration;
    if (m_view)
        m_view->header()->settingsMenu()->setCalibrationPresenter(calibration);
}

void HistoryPanelController::setQuitOffered(bool offered)
{
    m_quitOffered = offered;
    if (m_view)
        m_view->header()->settingsMenu()->setQuitOffered(offered);
}

void HistoryPanelController::makePanel()
{
    m_panel = new GlassPanel(HistoryView::panelSize(), GlassPanel::HistoryLevel, m_taskbar);
    m_panel->setWindowTitle(QStringLiteral("Linnaro"));
    m_view =
        new HistoryView(m_store, m_settings, m_overlay, m_scheduler, m_pasteboard, m_onboarding);
    connect(m_view, &HistoryView::cardShapeChanged, m_panel, &GlassPanel::setCardShape);
    m_view->header()->settingsMenu()->setQuitOffered(m_quitOffered);
    m_view->setCustomScaleEditor(m_customScaleEditor);
    m_view->header()->settingsMenu()->setCalibrationPresenter(m_calibration);
    m_panel->setContentView(new FirstMouseHostingView(m_view));
    m_view->resize(m_panel->size());

    connect(m_view, &HistoryView::closeRequested, this, &HistoryPanelController::hideByUser);
    connect(m_view, &HistoryView::copyAllRequested, this, &HistoryPanelController::copyAll);
    connect(m_view, &HistoryView::exportRequested, this, &HistoryPanelController::exportHistory);
    // Closed by the window manager or a taskbar: the same as the header's close button.
    connect(m_panel, &GlassPanel::closeRequested, this, &HistoryPanelController::hideByUser);
    connect(m_view, &HistoryView::keyboardWanted, m_panel, &GlassPanel::acceptFocus);
    connect(m_panel, &GlassPanel::compositedChanged, m_view, [this](bool composited) {
        m_view->setShadows(composited ? GlassShadows::Shown : GlassShadows::Hidden);
    });
    connect(m_panel, &GlassPanel::shown, this, [this] {
        m_placing = true;
        m_placingSteps = MaxPlacingSteps;
        m_requested = m_panel->geometry().topLeft();
        // The native window may be new (a taskbar policy change recreates it).
        if (QWindow *window = m_panel->windowHandle(); window && window != m_watchedWindow) {
            window->installEventFilter(this);
            m_watchedWindow = window;
        }
    });
    connect(m_panel, &GlassPanel::frameChanged, this, [this](const QRect &frame) {
        if (m_placing) {
            // The window manager's answer to a request (not the echo of the request itself).
            if (!m_moving)
                placeFrame();
            return;
        }
        m_wantedFrame = frame.topLeft() + m_decorationOffset;
        m_frameStorage.setValue(QLatin1String(FrameKey), QRect(m_wantedFrame, frame.size()));
    });
}

bool HistoryPanelController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_panel && watched == m_panel->windowHandle() && event->type() == QEvent::Expose &&
        m_placing && m_panel->windowHandle()->isExposed())
        placeFrame();
    return QObject::eventFilter(watched, event);
}

// Some managers place a window elsewhere than it asked, and differently on mapping than on a
// later move (i3 shifts a floating window by a title bar it does not draw): each answer tells
// how far off the next request must be aimed.
void HistoryPanelController::placeFrame()
{
    // Measured once on screen: the exposure places it then.
    if (!m_panel->windowHandle() || !m_panel->windowHandle()->isExposed())
        return;
    const std::optional<QRect> outer = WindowStacking::outerFrame(m_panel->windowHandle());
    if (!outer) {
        m_placing = false;
        return;
    }
    const QPoint actual = m_panel->geometry().topLeft();
    m_decorationOffset = outer->topLeft() - actual;
    // Where it was, with its whole frame on a screen (a frame wider than the panel must not
    // stick out past the edge the panel was placed against).
    const QRect wanted =
        PanelPlacement::keepOnScreen(QRect(m_wantedFrame, outer->size()), m_desktop.screens());
    const QPoint wantedPanel = wanted.topLeft() - m_decorationOffset;
    if (actual == wantedPanel || m_placingSteps-- <= 0) {
        finishPlacing(outer->topLeft());
        return;
    }
    const QPoint managerShift = actual - m_requested;
    m_requested = wantedPanel - managerShift;
    m_moving = true;
    m_panel->move(m_requested);
    m_moving = false;
    // A manager that places windows where asked may not answer at all.
    if (managerShift.isNull())
        finishPlacing(wanted.topLeft());
}

void HistoryPanelController::finishPlacing(const QPoint &frameTopLeft)
{
    m_placing = false;
    m_wantedFrame = frameTopLeft;
    m_frameStorage.setValue(QLatin1String(FrameKey), QRect(frameTopLeft, m_panel->size()));
}

void HistoryPanelController::placeInitially()
{
    const std::optional<QRect> frame = PanelPlacement::initialFrame(
        m_desktop.screens(), ScreenCoordinates::enclosingPoint(m_desktop.pointerState().position),
        m_panel->size());
    if (frame)
        m_panel->move(frame->topLeft());
}

void HistoryPanelController::keepOnScreen()
{
    if (!m_panel)
        return;
    // Measured at full size, so a panel once shrunk on a small display grows back where it fits.
    const QRect current = m_panel->geometry();
    const QRect full(current.topLeft(), HistoryView::panelSize());
    const QRect wanted = PanelPlacement::keepOnScreen(full, m_desktop.screens());
    if (wanted != current)
        m_panel->setFrame(wanted);
}
