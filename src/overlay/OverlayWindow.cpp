#include "overlay/OverlayWindow.h"

#include "overlay/ScreenModel.h"
#include "overlay/ScreenOverlayView.h"
#include "platform/Desktop.h"
#include "platform/InputShape.h"
#include "platform/MappedWindowWatch.h"
#include "platform/ScreenPicture.h"
#include "platform/WindowStacking.h"
#include "store/Settings.h"
#include "theme/FirstMouseHostingView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A mask of just this shows nothing of a window.
constexpr QRect OutsideEveryWindow(-1, -1, 1, 1);

} // namespace

Qt::WindowFlags OverlayWindow::overlayFlags()
{
    // A tool window (no taskbar entry) without frame that floats above ordinary windows. On X11
    // it bypasses the window manager, which would otherwise move it off the panels' struts,
    // stack it under docks or hand it the focus when clicked; the controller gives it the
    // keyboard explicitly when it must take Esc.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
           Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint;
}

OverlayWindow::OverlayWindow(const ScreenInfo &screen, std::unique_ptr<ScreenModel> model,
                             Settings &settings, Scheduler &scheduler, Pasteboard &pasteboard,
                             bool compositing)
    : QWidget(nullptr, overlayFlags())
    , m_model(std::move(model))
    , m_frame(screen.geometry)
    , m_inputRegion(QRect(QPoint(0, 0), screen.geometry.size()))
    , m_compositing(compositing)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Linnaro overlay"));

    m_scene = new ScreenOverlayView(*m_model, settings, scheduler, pasteboard);
    m_scene->setCatchLayerShown(compositing);
    m_host = new FirstMouseHostingView(m_scene, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_host);

    // The native window exists from here on, so click-through can be switched before showing;
    // a click on it never activates the program.
    WindowStacking::createNonactivating(*this);
    QWidget::windowHandle()->installEventFilter(this);
    if (QScreen *target = Desktop::qScreenFor(screen))
        QWidget::windowHandle()->setScreen(target);
    applyFrame();
    // Hold mode starts click-through; the controller's poll owns the state from its first tick.
    m_ignoresMouseEvents = settings.captureMode() == CaptureMode::HoldShift;
    applyClickThrough();
    // A pin's buttons take clicks as soon as they are drawn, whether or not a poll has seen the
    // pointer arrive on them.
    connect(m_model.get(), &ScreenModel::pinsChanged, this, &OverlayWindow::applyClickThrough);
    connect(&settings, &Settings::pinsHiddenChanged, this, &OverlayWindow::applyClickThrough);
    // Through XWayland a window mapped later lies above this one and takes its clicks. The
    // panels stay reachable where it covers them: the overlay lets clicks through over them.
    connect(&MappedWindowWatch::shared(), &MappedWindowWatch::otherWindowMapped, this, [this] {
        if (isVisible())
            raise();
    });

    if (!compositing) {
        m_scene->setInstantTransitions(true);
        connect(m_model.get(), &ScreenModel::measuringChanged, this,
                &OverlayWindow::onMeasuringChanged);
        connect(m_model.get(), &ScreenModel::pinsChanged, this,
                &OverlayWindow::scheduleShapeUpdate);
        connect(&settings, &Settings::pinsHiddenChanged, this, &OverlayWindow::scheduleShapeUpdate);
        onMeasuringChanged(m_model->measuring());
    }
}

OverlayWindow::~OverlayWindow()
{
    // The scene watches the model: it goes first.
    delete m_host;
    m_host = nullptr;
    m_scene = nullptr;
}

void OverlayWindow::orderFront()
{
    applyFrame();
    show();
    // Again once the native window is on screen, should showing have reset its level.
    WindowStacking::floatAsOverlay(QWidget::windowHandle());
    raise();
}

void OverlayWindow::orderOut()
{
    hide();
}

void OverlayWindow::setInputRegion(const QRegion &local)
{
    if (local == m_inputRegion)
        return;
    m_inputRegion = local;
    updateShape();
}

void OverlayWindow::setIgnoresMouseEvents(bool ignores)
{
    if (ignores == m_ignoresMouseEvents)
        return;
    m_ignoresMouseEvents = ignores;
    applyClickThrough();
}

QRegion OverlayWindow::pinButtonsRegion() const
{
    QRegion region;
    for (const QRectF &rect : m_model->interactiveRects())
        region += rect.toAlignedRect();
    return region;
}

void OverlayWindow::applyClickThrough()
{
    QWindow *window = QWidget::windowHandle();
    if (!window)
        return;
    // Switched on the native window: re-applying window flags on the widget would hide and
    // re-create the window, and it would flicker.
    InputShape::setClickThrough(window, m_ignoresMouseEvents, pinButtonsRegion());
    // Where that changed the window's flags, the window is back at Qt's own level.
    WindowStacking::floatAsOverlay(window);
}

bool OverlayWindow::event(QEvent *event)
{
    // A re-created native window has lost its click-through state and its level.
    if (event->type() == QEvent::WinIdChange)
        applyClickThrough();
    if (event->type() == QEvent::Show)
        WindowStacking::floatAsOverlay(QWidget::windowHandle());
    return QWidget::event(event);
}

bool OverlayWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QWidget::windowHandle() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease))
        m_scene->setExactPointer(static_cast<QMouseEvent *>(event)->globalPosition());
    return QWidget::eventFilter(watched, event);
}

void OverlayWindow::onMeasuringChanged(bool measuring)
{
    if (!measuring) {
        // Cut back to the pins at once, before the marks at the pointer are cleared: they and
        // the picture must never show through as black.
        updateShape();
        m_scene->setBackdrop({});
        return;
    }
    // Taken before the window grows to cover the screen: what the user sees right now. The
    // window itself shows nothing but its pins there, and they are drawn in the same places.
    // The edge tools' picture was taken just so, a moment ago: one grab serves both.
    if (m_model->picture().isValid()) {
        m_scene->setBackdrop(m_model->picture().image);
    } else {
        QScreen *screen = QWidget::windowHandle() ? QWidget::windowHandle()->screen() : nullptr;
        if (screen && screen->geometry() == m_frame)
            m_scene->setBackdrop(pictureOfScreen(screen).toImage());
    }
    updateShape();
}

void OverlayWindow::scheduleShapeUpdate()
{
    if (m_shapeUpdatePending)
        return;
    m_shapeUpdatePending = true;
    // After the model and settings have finished announcing the change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_shapeUpdatePending = false;
            updateShape();
        },
        Qt::QueuedConnection);
}

void OverlayWindow::updateShape()
{
    QRegion shape = m_inputRegion;
    if (!m_compositing && !m_model->measuring())
        shape &= m_scene->pinsShape();
    if (shape == QRegion(rect())) {
        clearMask();
        return;
    }
    // An empty mask would mean no mask at all, covering the screen: a rectangle beside the
    // window cuts it away entirely instead.
    setMask(shape.isEmpty() ? QRegion(OutsideEveryWindow) : shape);
}

void OverlayWindow::applyFrame()
{
    // Exactly the screen, wherever it lies in the virtual desktop (negative origins included).
    if (geometry() != m_frame)
        setGeometry(m_frame);
}
