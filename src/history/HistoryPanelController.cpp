/*
 * Builds and owns the history panel lazily: the first show creates the GlassPanel and its
 * HistoryView, connects the view's close, copy-all, export and keyboard requests to this
 * controller or the panel, and restores the remembered position or places it near the pointer. The
 * setters for onboarding, custom scale, calibration and quit store their value and forward it only
 * when the view exists; makePanel reapplies the stored values, so they may be called before or
 * after the first show. hideByUser sets m_dismissedByUser and show clears it. keepOnScreen runs on
 * every show and on each screen change while the panel is visible.
 */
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
#include "store/HistoryExport.h"
#include "store/HistoryStore.h"
#include "store/UserDefaults.h"
#include "theme/FirstMouseHostingView.h"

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
        // A hidden panel is left alone here; show calls keepOnScreen before bringing it back.
        if (isPanelVisible())
            keepOnScreen();
    });
}

HistoryPanelController::~HistoryPanelController()
{
    // Before the first show m_panel is null and this delete does nothing.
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
    // All means all: a history still being read is waited for.
    m_store.waitUntilLoaded();
    // The visible panel copies only the rows it shows, so an active filter narrows the copy; a
    // hidden panel copies every stored item.
    if (isPanelVisible())
        m_pasteboard.setText(m_view->shownRowsAsText());
    else
        m_pasteboard.setText(
            HistoryExport::tabSeparated(m_store.items(), QTimeZone::systemTimeZone()));
}

void HistoryPanelController::exportHistory()
{
    // The exporter gets the panel only while it is visible, and nullptr otherwise.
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
    // Without a view, the value waits in m_onboarding, which makePanel passes to the new
    // HistoryView.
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
    // These lines apply values that the setters may have stored before the panel existed.
    m_view->header()->settingsMenu()->setQuitOffered(m_quitOffered);
    m_view->setCustomScaleEditor(m_customScaleEditor);
    m_view->header()->settingsMenu()->setCalibrationPresenter(m_calibration);
    m_panel->setContentView(new FirstMouseHostingView(m_view));
    // The view starts at the panel's size.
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
    connect(m_panel, &GlassPanel::shown, this, [this] { emit panelVisibilityChanged(true); });
    connect(m_panel, &GlassPanel::hidden, this, [this] { emit panelVisibilityChanged(false); });

    const QRect remembered = m_frameStorage.value(QLatin1String(FrameKey)).toRect();
    // An invalid rect, such as when nothing was stored yet, leads to the first placement near the
    // pointer. Only the stored top-left is used, because the size always comes from panelSize.
    if (remembered.isValid())
        m_panel->move(remembered.topLeft());
    else
        placeInitially();

    // From now on every move is remembered.
    connect(m_panel, &GlassPanel::frameChanged, this, [this](const QRect &frame) {
        m_frameStorage.setValue(QLatin1String(FrameKey), frame);
    });
}

void HistoryPanelController::placeInitially()
{
    const std::optional<QRect> frame = PanelPlacement::initialFrame(
        m_desktop.screens(), ScreenCoordinates::enclosingPoint(m_desktop.pointerState().position),
        m_panel->size());
    // With no frame from PanelPlacement, the panel keeps the position it was created with.
    if (frame)
        m_panel->move(frame->topLeft());
}

void HistoryPanelController::keepOnScreen()
{
    if (!m_panel)
        return;
    // Measured at full size, so a panel once shrunk on a small display grows back where it fits.
    const QRect current = m_panel->geometry();
    // The check uses the full size, not the current one. For example, a panel shrunk to 300 px
    // tall on a small display is checked at its full panelSize height, so on a larger screen
    // wanted gets the full height back.
    const QRect full(current.topLeft(), HistoryView::panelSize());
    const QRect wanted = PanelPlacement::keepOnScreen(full, m_desktop.screens());
    // setFrame is called only when the placement differs from the current geometry.
    if (wanted != current)
        m_panel->setFrame(wanted);
}
