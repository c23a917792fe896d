/*
 * Owns the walkthrough's glass panel and drives it through show and finish. show writes the page
 * into the shared state and builds the panel on the first call. It then activates the program,
 * lets the panel take focus, brings it forward and gives it the keyboard. makePanel wires both the
 * view's finish callback and the panel's close request to finish through guarded pointers, then
 * centres the new panel on the screen under the pointer. finish records the walkthrough as seen,
 * hides the panel and shows the history panel.
 */
#include "onboarding/OnboardingPanelController.h"

#include "history/PanelPlacement.h"
#include "onboarding/OnboardingState.h"
#include "onboarding/OnboardingView.h"
#include "overlay/HistoryPanelPresenter.h"
#include "panels/GlassPanel.h"
#include "platform/Desktop.h"
#include "platform/ScreenCoordinates.h"
#include "store/Settings.h"
#include "theme/FirstMouseHostingView.h"

#include <QWindow>
#include <QtMath>

OnboardingPanelController::OnboardingPanelController(const OnboardingContext &context,
                                                     TaskbarPolicy &taskbar,
                                                     HistoryPanelPresenter &historyPanel,
                                                     QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_taskbar(taskbar)
    , m_historyPanel(historyPanel)
{}

OnboardingPanelController::~OnboardingPanelController()
{
    // m_panel is a QPointer: if the panel is already gone, data() is null and the delete does
    // nothing.
    delete m_panel.data();
}

void OnboardingPanelController::show(int step)
{
    // Before makePanel: a new view reads the step in its constructor, and an existing view follows
    // it through stepChanged.
    m_context.state.setStep(step);
    if (!m_panel)
        makePanel();
    m_context.desktop.activateApplication();
    m_panel->acceptFocus(true);
    m_panel->orderFront(); // above the history panel and the overlay
    m_context.desktop.giveKeyboard(m_panel->windowHandle());
}

void OnboardingPanelController::finish()
{
    // Recorded whether or not a panel was ever built.
    m_context.settings.setHasSeenOnboarding(true);
    if (m_panel)
        m_panel->hide();
    m_historyPanel.show();
}

void OnboardingPanelController::makePanel()
{
    m_panel = new GlassPanel(QSize(PanelSide, PanelSide), GlassPanel::OnboardingLevel, m_taskbar);
    m_panel->setWindowTitle(tr("Welcome to Linnaro"));
    // The finish action goes through a guarded pointer: it does nothing once the controller is
    // gone.
    QPointer<OnboardingPanelController> self(this);
    m_view = new OnboardingView(m_context, [self] {
        if (self)
            self->finish();
    });
    // The view is hosted in a FirstMouseHostingView, and the panel's card shape comes from the
    // view's mask.
    m_panel->setContentView(new FirstMouseHostingView(m_view));
    m_panel->setCardShape(m_view->cardMask());
    // Alt+F4 or a taskbar's Close ends the walkthrough like its own close button.
    connect(m_panel, &GlassPanel::closeRequested, this, [self] {
        if (self)
            self->finish();
    });
    m_panel->setCard(m_view);
    // Runs only when the panel is built, so later shows keep it wherever it was moved.
    placeOnScreenUnderPointer();
}

void OnboardingPanelController::placeOnScreenUnderPointer()
{
    const auto screen = PanelPlacement::screenUnderPointer(
        m_context.desktop.screens(),
        ScreenCoordinates::enclosingPoint(m_context.desktop.pointerState().position));
    // Without a screen the panel stays where it was made.
    if (!screen)
        return;
    // A 1920 x 1080 available area has centre (960, 540), so the panel goes to (682, 262); an odd
    // width such as 1921 gives 682.5, floored to 682.
    const QRect area = screen->availableGeometry;
    const QPointF centre = QRectF(area).center();
    m_panel->move(qFloor(centre.x() - PanelSide / 2.0), qFloor(centre.y() - PanelSide / 2.0));
}
