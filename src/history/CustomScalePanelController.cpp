/*
 * Builds the custom scale's panel on first use and reuses it afterwards. editCustomScale() loads
 * the saved scale into the view, centres the panel on the screen under the pointer and gives the
 * number field the keyboard. The view's accepted signal leads to save(), which writes the scale,
 * switches the real unit to Custom and hides the panel. Cancel and the window's close request only
 * hide it.
 */
#include "history/CustomScalePanelController.h"

#include "history/CustomScaleView.h"
#include "history/PanelPlacement.h"
#include "panels/GlassPanel.h"
#include "platform/Desktop.h"
#include "platform/ScreenCoordinates.h"
#include "store/Settings.h"

#include <QtMath>

CustomScalePanelController::CustomScalePanelController(Desktop &desktop, Settings &settings,
                                                       TaskbarPolicy &taskbar, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_settings(settings)
    , m_taskbar(taskbar)
{}

CustomScalePanelController::~CustomScalePanelController()
{
    delete m_panel;
}

void CustomScalePanelController::editCustomScale()
{
    // Later calls reuse the same panel and view; load() below overwrites whatever the fields held
    // from the last opening.
    if (!m_panel)
        makePanel();
    // A scale never set is offered as empty fields with examples, not as "1 u".
    const CustomScale scale = m_settings.customScale();
    m_view->load(scale == CustomScale{} ? std::nullopt : std::optional<CustomScale>(scale));
    placeOnScreenUnderPointer();
    m_panel->orderFront();
    m_panel->acceptFocus(true);
    m_view->focusNumber();
}

void CustomScalePanelController::close()
{
    if (!m_panel)
        return;
    m_panel->acceptFocus(false);
    m_panel->hide();
}

void CustomScalePanelController::save(const CustomScale &scale)
{
    m_settings.setCustomScale(scale);
    // The scale is stored before the unit switches to Custom, so anything reacting to the unit
    // change already finds the new scale.
    m_settings.setRealUnit(RealUnit::Custom);
    close();
}

void CustomScalePanelController::makePanel()
{
    m_panel = new GlassPanel(CustomScaleView::panelSize(), PanelLevel, m_taskbar);
    m_panel->setWindowTitle(tr("Custom scale"));
    m_view = new CustomScaleView;
    m_panel->setContentView(m_view);
    m_panel->setCardShape(m_view->cardMask());
    connect(m_view, &CustomScaleView::cardShapeChanged, m_panel, &GlassPanel::setCardShape);
    connect(m_view, &CustomScaleView::accepted, this, &CustomScalePanelController::save);
    connect(m_view, &CustomScaleView::cancelled, this, &CustomScalePanelController::close);
    connect(m_panel, &GlassPanel::closeRequested, this, &CustomScalePanelController::close);
    m_panel->setCard(m_view);
}

void CustomScalePanelController::placeOnScreenUnderPointer()
{
    const auto screen = PanelPlacement::screenUnderPointer(
        m_desktop.screens(), ScreenCoordinates::enclosingPoint(m_desktop.pointerState().position));
    if (!screen)
        return;
    const QSize size = CustomScaleView::panelSize();
    const QPointF centre = QRectF(screen->availableGeometry).center();
    // Example: with an available area of 1920×1080 at the origin, the centre is (960, 540); the
    // 356×204 panel then moves to (782, 438).
    m_panel->move(qFloor(centre.x() - size.width() / 2.0),
                  qFloor(centre.y() - size.height() / 2.0));
}
