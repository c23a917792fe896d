#include "overlay/OverlayController.h"

#include "overlay/EscapeKeyFilter.h"
#include "overlay/InputRegion.h"
#include "overlay/PollGate.h"
#include "overlay/ScreenModel.h"
#include "overlay/ToolKeyFilter.h"
#include "platform/Desktop.h"
#include "platform/ScreenCoordinates.h"
#include "platform/ScreenPicture.h"
#include "store/HoldKey.h"
#include "store/Settings.h"

#include <QCoreApplication>
#include <algorithm>

OverlayController::OverlayController(Desktop &desktop, InputWatch &inputWatch, Settings &settings,
                                     Scheduler &scheduler, HistoryStore &history,
                                     OverlaySurfaceFactory surfaceFactory, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_settings(settings)
    , m_scheduler(scheduler)
    , m_history(history)
    , m_surfaceFactory(std::move(surfaceFactory))
    , m_poll(new PollGate(
          inputWatch, scheduler, [this] { tick(); }, [this] { return busy(); }, this))
    , m_escapeFilter(new EscapeKeyFilter(
          [this] { handleEscape(); },
          [this](const QWindow *window) { return isOverlayWindow(window); }, this))
    , m_toolKeys(new ToolKeyFilter(
          settings, [this](const QWindow *window) { return isOverlayWindow(window); }, this))
{
    m_settings.setPinBehaviorListener(this);
    // A setting changed from code (not by a click) can change what the poll decides.
    connect(&m_settings, &Settings::changed, this, &OverlayController::wakePoll);
    connect(this, &OverlayController::armedChanged, this, &OverlayController::wakePoll);
    // Installed once, before any later filter such as a shortcut recorder's, so those always see
    // Esc first (the most recently installed filter runs first); it acts only while active, and
    // only on an Esc that no other window of the program has the keyboard for.
    if (auto *app = QCoreApplication::instance()) {
        app->installEventFilter(m_escapeFilter);
        app->installEventFilter(m_toolKeys);
    }
    connect(&m_settings, &Settings::captureModeChanged, this,
            &OverlayController::handOverKeyboardFor);
}

OverlayController::~OverlayController()
{
    m_settings.setPinBehaviorListener(nullptr);
    if (auto *app = QCoreApplication::instance()) {
        app->removeEventFilter(m_escapeFilter);
        app->removeEventFilter(m_toolKeys);
    }
}

QList<OverlaySurface *> OverlayController::surfaces() const
{
    QList<OverlaySurface *> list;
    list.reserve(qsizetype(m_surfaces.size()));
    for (const auto &surface : m_surfaces)
        list.append(surface.get());
    return list;
}

void OverlayController::start()
{
    if (m_isActive)
        return;

    for (const ScreenInfo &screen : m_desktop.screens()) {
        auto model = std::make_unique<ScreenModel>(screen, m_history, m_settings, m_scheduler,
                                                   &m_panelRelay, this);
        // A pin that fades away can hide its window although nothing was touched.
        connect(model.get(), &ScreenModel::pinsChanged, this, &OverlayController::wakePoll);
        if (auto surface = m_surfaceFactory(screen, std::move(model)))
            m_surfaces.push_back(std::move(surface));
    }

    applyPanelAreas();
    setActive(true);
    // The modes that measure from the start take the pictures before any window shows.
    if (m_settings.captureMode() != CaptureMode::HoldShift) {
        for (const auto &surface : m_surfaces)
            takePicture(*surface);
    }
    for (const auto &surface : m_surfaces)
        surface->orderFront();
    setArmed(true);
    if (m_settings.captureMode() != CaptureMode::HoldShift)
        takeKeyboard();

    m_poll->start();
    tick();

    m_escapeFilter->setEnabled(true);
    m_toolKeys->setEnabled(true);
    m_panelConnection =
        connect(&m_desktop, &Desktop::panelAreasChanged, this, &OverlayController::applyPanelAreas);
    m_screenConnection = connect(&m_desktop, &Desktop::screensChanged, this, [this] {
        // Restart on a clean stack: the change may arrive while a window that is about to go
        // is delivering a drag. Bursts of changes make one restart.
        if (m_restartPending)
            return;
        m_restartPending = true;
        QMetaObject::invokeMethod(
            this, [this] { restartForScreenChange(); }, Qt::QueuedConnection);
    });
}

void OverlayController::stop()
{
    m_poll->stop();
    m_escapeFilter->setEnabled(false);
    m_toolKeys->setEnabled(false);
    disconnect(m_screenConnection);
    disconnect(m_panelConnection);

    for (const auto &surface : m_surfaces)
        surface->orderOut();
    retireSurfaces();

    setArmed(false);
    setActive(false);
}

void OverlayController::retireSurfaces()
{
    if (m_surfaces.empty())
        return;
    // Stop may run inside an event of one of these windows (Esc, a drag): destroy them once
    // that delivery is over. Until then a model stays usable but its window is off screen.
    const bool alreadyQueued = !m_retired.empty();
    for (auto &surface : m_surfaces)
        m_retired.push_back(std::move(surface));
    m_surfaces.clear();
    if (!alreadyQueued)
        QMetaObject::invokeMethod(
            this, [this] { m_retired.clear(); }, Qt::QueuedConnection);
}

void OverlayController::restartForScreenChange()
{
    m_restartPending = false;
    if (!m_isActive)
        return;
    stop();
    start();
}

void OverlayController::applyPanelAreas()
{
    const QList<QRect> panels = m_desktop.panelAreas();
    for (const auto &surface : m_surfaces)
        surface->setInputRegion(InputRegion::forScreen(surface->frame(), panels));
}

void OverlayController::handOverKeyboardFor(CaptureMode mode)
{
    if (!m_isActive || mode == CaptureMode::HoldShift)
        return;
    // On the next turn: a menu that changed the mode gives the keyboard back as it closes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_isActive && m_settings.captureMode() != CaptureMode::HoldShift)
                takeKeyboard();
        },
        Qt::QueuedConnection);
}

void OverlayController::toggle()
{
    if (!m_isActive) {
        start();
        return;
    }
    if (m_settings.captureMode() != CaptureMode::Once) {
        stop();
        return;
    }
    if (m_armed)
        setArmed(false);
    else
        arm();
}

void OverlayController::arm()
{
    if (!m_isActive)
        return;
    setArmed(true);
    takeKeyboard();
}

void OverlayController::measurementFinished()
{
    if (m_settings.captureMode() == CaptureMode::Once)
        setArmed(false);
}

void OverlayController::pinBehaviorChanged(PinBehavior behavior)
{
    // Stay needs nothing: pending fades read the setting again when they fire.
    if (behavior != PinBehavior::Fade)
        return;
    for (const auto &surface : m_surfaces)
        surface->model().scheduleFadeForAllPins();
}

void OverlayController::takeKeyboard()
{
    m_desktop.activateApplication();
    if (m_surfaces.empty())
        return;
    const QPointF pointer = m_desktop.pointerState().position;
    OverlaySurface *target = m_surfaces.front().get();
    for (const auto &surface : m_surfaces) {
        if (ScreenCoordinates::contains(surface->frame(), pointer)) {
            target = surface.get();
            break;
        }
    }
    if (QWindow *window = target->windowHandle())
        m_desktop.giveKeyboard(window);
}

bool OverlayController::isOverlayWindow(const QWindow *window) const
{
    return std::any_of(m_surfaces.cbegin(), m_surfaces.cend(), [window](const auto &surface) {
        return window && surface->windowHandle() == window;
    });
}

void OverlayController::handleEscape()
{
    if (m_settings.captureMode() == CaptureMode::Once && m_armed)
        setArmed(false);
    else
        stop();
}

void OverlayController::setHeldByShortcut(bool held)
{
    if (held == m_heldByShortcut)
        return;
    m_heldByShortcut = held;
    wakePoll();
}

bool OverlayController::busy() const
{
    // In hold mode a screen measures exactly while the chord is held over it (or a drag runs);
    // in the other modes it measures all along, so only a drag counts.
    const bool holdMode = m_settings.captureMode() == CaptureMode::HoldShift;
    for (const auto &surface : m_surfaces) {
        const ScreenModel &model = surface->model();
        if (model.drag().has_value() || (holdMode && model.measuring()))
            return true;
    }
    return false;
}

void OverlayController::wakePoll()
{
    m_poll->wake();
}

void OverlayController::tick()
{
    // One round trip per tick gives both the pointer and the modifiers.
    const PointerState pointer = m_desktop.pointerState();
    if (m_surfaces.empty())
        return;
    const bool chordHeld = m_heldByShortcut || isHeld(m_settings.holdKey(), pointer.modifierFlags);
    const bool pinsHidden = m_settings.pinsHidden();

    for (const auto &surface : m_surfaces) {
        ScreenModel &model = surface->model();
        const QRect frame = surface->frame();
        const bool inside = ScreenCoordinates::contains(frame, pointer.position);
        // Kept fractional: on a scaled screen every device pixel is its own point until the
        // counting grid rounds it.
        const QPointF local = pointer.position - QPointF(frame.topLeft());
        // Over a panel the click goes to the panel: no marks, no chip there.
        const bool reachable =
            inside && surface->inputRegion().contains(ScreenCoordinates::enclosingPoint(local));
        const bool overChip = reachable && model.isInteractiveAt(local);
        const bool dragging = model.drag().has_value();

        bool active = true;
        switch (m_settings.captureMode()) {
        case CaptureMode::HoldShift:
            active = (chordHeld && inside) || dragging;
            break;
        case CaptureMode::Once:
            active = m_armed || dragging;
            break;
        case CaptureMode::Always:
            active = true;
            break;
        }
        if (active && !model.measuring() && !model.pictureAsked())
            takePicture(*surface);
        model.setMeasuring(active);
        // The picture is only for one stretch of measuring: its memory goes with it.
        if (!active)
            model.dropPicture();

        std::optional<QPointF> hover;
        bool snapped = false;
        if (active && reachable && !overChip && !dragging) {
            const QPointF rounded = model.roundToGrid(local);
            hover = model.snapToPins(rounded);
            snapped = *hover != rounded;
        }
        model.setSnapped(snapped);
        model.setHover(hover);

        const bool ignores = !(active || overChip);
        if (surface->ignoresMouseEvents() != ignores)
            surface->setIgnoresMouseEvents(ignores);

        const bool shown = active || (!model.pins().isEmpty() && !pinsHidden) ||
                           m_settings.captureMode() == CaptureMode::Always;
        if (shown && !surface->isVisible())
            surface->orderFront();
        else if (!shown && surface->isVisible())
            surface->orderOut();
    }
}

void OverlayController::takePicture(OverlaySurface &surface)
{
    ScreenModel &model = surface.model();
    if (!m_grabber) {
        ScreenPicture none;
        none.problem = QCoreApplication::translate("OverlayController",
                                                   "Edge tools are off: no picture of the screen");
        model.setPicture(none);
        return;
    }
    // Where a picture is a screenshot the desktop writes for us, only a tool that reads the
    // screen asks for one: a plain line never needs it.
    if (m_grabber->asksTheDesktop() && !readsScreenPixels(m_settings.measureTool()) &&
        !m_settings.snapToEdges()) {
        ScreenPicture later;
        later.problem = QCoreApplication::translate(
            "OverlayController", "Edge tools read the screen when measuring starts: start again");
        model.setPicture(later);
        return;
    }
    // A window already on screen shows its pins in the picture: they are no edges to find.
    QList<QRectF> own;
    if (surface.isVisible() && !m_settings.pinsHidden()) {
        for (const Pin &pin : model.pins())
            own.append(pin.ownArea(model.size()));
    }
    model.setPicture(m_grabber->grab(model.screen()), own);
}

void OverlayController::setActive(bool active)
{
    if (active == m_isActive)
        return;
    emit changed();
    m_isActive = active;
    emit isActiveChanged(m_isActive);
}

void OverlayController::setArmed(bool armed)
{
    if (armed == m_armed)
        return;
    emit changed();
    m_armed = armed;
    emit armedChanged(m_armed);
}
