/*
 * Shows one screen's overlay scene on a compositor layer surface: an offscreen ScreenOverlayView
 * paints through the layer's painter callback, and the layer's pointer, button and key signals are
 * turned into scene points and fed back to that view. The surface's input region and keyboard mode
 * are recomputed from the capture mode, the measuring state, the pins and the program's own
 * top-level windows. An application-wide event filter tracks those windows. Several overlays can
 * share one layer across starts. The owners() map names the newest, and every handler and teardown
 * step checks it, so older overlays do nothing.
 */
#include "overlay/LayerOverlaySurface.h"

#include "overlay/LayerSurfaceInput.h"
#include "overlay/ScreenModel.h"
#include "overlay/ScreenOverlayView.h"
#include "overlay/ToolKeyFilter.h"
#include "platform/KeyTable.h"
#include "platform/LayerShell.h"
#include "platform/ModifierFlags.h"
#include "store/Settings.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QTransform>
#include <QWidget>

namespace {

// A layer surface outlives the overlays drawn on it (one per start); the last one made for it
// is the one it serves, whenever the ones before are destroyed.
QHash<const LayerShellSurface *, const LayerOverlaySurface *> &owners()
{
    // Keyed by layer; a constructor's insert overwrites the previous owner, and only the owner's
    // destructor removes the entry.
    static QHash<const LayerShellSurface *, const LayerOverlaySurface *> map;
    return map;
}

} // namespace

LayerOverlaySurface::LayerOverlaySurface(const ScreenInfo &screen,
                                         std::unique_ptr<ScreenModel> model,
                                         LayerShellSurface &layer, Settings &settings,
                                         Scheduler &scheduler, Pasteboard &pasteboard)
    : m_model(std::move(model))
    , m_layer(&layer)
    , m_settings(settings)
    , m_frame(screen.geometry)
    , m_inputRegion(QRect(QPoint(0, 0), screen.geometry.size()))
{
    // From here on, any earlier overlay on this layer fails its owners() checks and stops handling
    // input, painting or hiding.
    owners().insert(&layer, this);
    // Never shown as a window of its own: only its painting and its input handling are used.
    m_scene = std::make_unique<ScreenOverlayView>(*m_model, settings, scheduler, pasteboard);
    m_scene->setAttribute(Qt::WA_DontShowOnScreen);
    // A non-positive reported ratio falls back to 1.0.
    m_scene->setPixelRatio(screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0);

    // The scene draws in its own points over the whole frame; scaling by 1/scale maps them onto
    // the layer's points. Example: a 2560-point frame on a 1280-wide layer gives scale 2, so the
    // painter scales by 0.5.
    layer.setPainter([this](QPainter &painter) {
        const qreal scale = layerScale();
        painter.scale(1 / scale, 1 / scale);
        m_scene->paintScene(painter, QRegion(QRect(QPoint(0, 0), m_frame.size())));
    });
    connect(m_scene.get(), &ScreenOverlayView::repaintRequested, this, [this] {
        // m_layer is a QPointer, so after the layer is destroyed this check stops the repaint
        // request.
        if (m_shown && m_layer)
            m_layer->requestRepaint();
    });
    connect(&layer, &LayerShellSurface::pointerMoved, this, &LayerOverlaySurface::onPointerMoved);
    connect(&layer, &LayerShellSurface::buttonChanged, this, &LayerOverlaySurface::onButton);
    connect(&layer, &LayerShellSurface::pointerLeft, this, &LayerOverlaySurface::onPointerLeft);
    connect(&layer, &LayerShellSurface::escapePressed, this, [this] {
        // After the compositor's event is read: stopping hides this very surface.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Checked when the queued call runs, so an Esc queued just before orderOut does
                // nothing.
                if (m_shown && m_events.escape)
                    m_events.escape();
            },
            Qt::QueuedConnection);
    });

    connect(&layer, &LayerShellSurface::keyPressed, this, &LayerOverlaySurface::onKey);
    connect(&layer, &QObject::destroyed, this, [this] {
        // Queued with this as the context, so the call is dropped if this overlay is destroyed
        // first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_events.lost)
                    m_events.lost();
            },
            Qt::QueuedConnection);
    });

    // Each change that can alter the input region or keyboard mode recomputes them.
    connect(m_model.get(), &ScreenModel::measuringChanged, this, &LayerOverlaySurface::applyInput);
    connect(m_model.get(), &ScreenModel::pinsChanged, this, &LayerOverlaySurface::applyInput);
    connect(&settings, &Settings::pinsHiddenChanged, this, &LayerOverlaySurface::applyInput);
    connect(&settings, &Settings::captureModeChanged, this, &LayerOverlaySurface::applyInput);
    // Sees show, hide, move and resize events of every widget, so the overlay can leave the
    // program's own windows clickable.
    qApp->installEventFilter(this);
    // Until updateOwnWindows finds windows, the whole screen counts as reachable.
    m_reachable = m_inputRegion;
    updateOwnWindows();
}

LayerOverlaySurface::~LayerOverlaySurface()
{
    qApp->removeEventFilter(this);
    // Only the owner hides the layer and drops the painter, which captures this; a newer overlay
    // keeps the layer as it is.
    if (m_layer && owners().value(m_layer) == this) {
        owners().remove(m_layer);
        m_layer->hide();
        m_layer->setPainter({});
    }
    // The scene watches the model: it goes first.
    m_scene.reset();
}

void LayerOverlaySurface::orderFront()
{
    if (!m_layer)
        return;
    // Input is applied before the surface is shown, so it appears with the current region and
    // keyboard mode.
    m_shown = true;
    applyInput();
    m_layer->show();
    m_layer->requestRepaint();
    m_scene->setShownElsewhere(true);
}

void LayerOverlaySurface::orderOut()
{
    m_shown = false;
    // pointer() reports nothing while hidden.
    m_pointer.reset();
    m_scene->setShownElsewhere(false);
    if (m_layer && owners().value(m_layer) == this)
        m_layer->hide();
}

void LayerOverlaySurface::setIgnoresMouseEvents(bool ignores)
{
    // The compositor decides by the input region, which follows whether the screen measures.
    m_ignoresMouseEvents = ignores;
}

void LayerOverlaySurface::setInputRegion(const QRegion &local)
{
    // An unchanged region skips recomputing and resending the input.
    if (local == m_inputRegion)
        return;
    m_inputRegion = local;
    m_reachable = local - m_ownWindows;
    applyInput();
}

bool LayerOverlaySurface::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        // Only real top-level windows count; the scene is excluded because it is never on screen.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow() &&
            watched != m_scene.get())
            scheduleInputUpdate();
        break;
    default:
        break;
    }
    // Never consumes the event.
    return false;
}

void LayerOverlaySurface::scheduleInputUpdate()
{
    // Coalesces a burst of window events into one queued recount.
    if (m_inputUpdatePending)
        return;
    m_inputUpdatePending = true;
    // Once the window has settled where it goes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_inputUpdatePending = false;
            updateOwnWindows();
        },
        Qt::QueuedConnection);
}

void LayerOverlaySurface::updateOwnWindows()
{
    // The program's panels, menus and walkthrough are X windows under every layer surface:
    // they stay usable while the screen measures because the overlay takes no clicks there.
    QRegion own;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden windows, never-shown windows and windows transparent to the mouse take no clicks,
        // so they are left out.
        if (window == m_scene.get() || !window->isVisible() ||
            window->testAttribute(Qt::WA_DontShowOnScreen) ||
            window->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        // Global frame geometry becomes screen-local by subtracting the screen's top-left.
        own += window->frameGeometry().translated(-m_frame.topLeft());
    }
    // Clipped to the screen, so windows on other screens add nothing.
    own &= QRect(QPoint(0, 0), m_frame.size());
    if (own == m_ownWindows)
        return;
    m_ownWindows = own;
    applyInput();
}

void LayerOverlaySurface::applyInput()
{
    // Only the layer's current owner sets its input.
    if (!m_layer || owners().value(m_layer) != this)
        return;
    QRegion pins;
    // Each interactive pin rectangle is rounded outward to whole points.
    for (const QRectF &rect : m_model->interactiveRects())
        pins += rect.toAlignedRect();
    // While measuring, the result is the input region without own windows, with exclusive keyboard
    // unless in HoldShift; while idle, only the pins inside the input region, without keyboard.
    const LayerSurfaceInput::State state = LayerSurfaceInput::forSurface(
        m_settings.captureMode(), m_model->measuring(), m_inputRegion, m_ownWindows, pins);
    m_reachable = m_inputRegion - m_ownWindows;
    // The region is computed in scene points, so it is converted to the layer's points before
    // sending.
    m_layer->setInput(toLayer(state.input), state.keyboard);
}

void LayerOverlaySurface::onPointerMoved(QPointF layerPoint)
{
    if (owners().value(m_layer) != this || !m_shown)
        return;
    const QPointF local = toScene(layerPoint);
    // Stored in global coordinates. Example: frame at (1920, 0) and local (10, 20) gives (1930,
    // 20).
    m_pointer = local + QPointF(m_frame.topLeft());
    m_scene->pointerMoved(local);
    if (m_events.input)
        m_events.input();
}

void LayerOverlaySurface::onButton(Qt::MouseButton button, bool pressed, QPointF layerPoint)
{
    // Only the left button drives the scene; other buttons are dropped.
    if (owners().value(m_layer) != this || !m_shown || button != Qt::LeftButton)
        return;
    const QPointF local = toScene(layerPoint);
    m_pointer = local + QPointF(m_frame.topLeft());
    if (pressed)
        m_scene->pointerPressed(local);
    else
        m_scene->pointerReleased(local);
    if (m_events.input)
        m_events.input();
}

void LayerOverlaySurface::onPointerLeft()
{
    // No m_shown check: a pointer leaving always clears the stored position.
    if (owners().value(m_layer) != this)
        return;
    m_pointer.reset();
    m_scene->pointerLeft();
    if (m_events.input)
        m_events.input();
}

void LayerOverlaySurface::onKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!m_shown || owners().value(m_layer) != this)
        return;
    // The keys that reach the overlay window as Qt events, or the X grab, come from the
    // compositor here.
    const ToggleShortcut shortcut = m_settings.toggleShortcut();
    // The Qt key is mapped to the platform key code, and the modifiers are compared as flags
    // against the stored shortcut.
    const std::optional<int> keyCode = KeyTable::keyCodeForQtKey(key);
    if (keyCode && *keyCode == shortcut.keyCode &&
        ModifierFlags::fromQt(modifiers) == CarbonModifiers::toFlags(shortcut.carbonModifiers)) {
        // After the compositor's event is read: stopping hides this very surface.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_events.toggle)
                    m_events.toggle();
            },
            Qt::QueuedConnection);
        return;
    }
    // Tool keys apply only with no modifier other than the keypad flag, so chords never switch
    // tools.
    if (!(modifiers & ~Qt::KeypadModifier))
        ToolKeyFilter::applyKey(m_settings, key);
}

qreal LayerOverlaySurface::layerScale() const
{
    // Frame width over layer width. It falls back to 1.0 when either width is zero or the layer is
    // gone.
    const int width = m_layer ? m_layer->geometry().width() : 0;
    return width > 0 && m_frame.width() > 0 ? qreal(m_frame.width()) / width : 1.0;
}

QPointF LayerOverlaySurface::toScene(QPointF layerPoint) const
{
    // Layer points become scene points by multiplying by the scale.
    return layerPoint * layerScale();
}

QRegion LayerOverlaySurface::toLayer(const QRegion &scene) const
{
    const qreal scale = layerScale();
    // At scale 1 the region is returned without a transform.
    if (scale == 1.0)
        return scene;
    return QTransform::fromScale(1 / scale, 1 / scale).map(scene);
}
