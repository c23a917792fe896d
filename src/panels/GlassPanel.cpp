#include "GlassPanel.h"

#include "platform/BlurBehind.h"
#include "platform/Compositor.h"
#include "platform/InputShape.h"
#include "platform/TaskbarPolicy.h"
#include "platform/WindowStacking.h"
#include "theme/GlassBackground.h"
#include "theme/KeyboardReach.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Keeps the floating panels above the program's other windows (and quits on Ctrl+Q in any of
// them): whenever any other window of
// the program is shown (an overlay window coming on screen raises itself), the visible panels
// are raised again, lowest level first, and the overlay windows are put back below them, on the
// next turn of the event loop.
class PanelStacking final : public QObject {
public:
    // Made on first use and owned by the application object.
    static PanelStacking &instance()
    {
        if (!s_instance) {
            s_instance = new PanelStacking(qApp);
            qApp->installEventFilter(s_instance);
        }
        return *s_instance;
    }
    // Null once the application object is gone.
    static PanelStacking *existing() { return s_instance; }

    void add(GlassPanel *panel) { m_panels.append(panel); }
    void remove(GlassPanel *panel) { m_panels.removeAll(panel); }

    void restackSoon()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            restack();
        });
    }

    void restack()
    {
        QList<GlassPanel *> visible;
        for (GlassPanel *panel : std::as_const(m_panels)) {
            if (panel->isVisible())
                visible.append(panel);
        }
        std::stable_sort(visible.begin(), visible.end(),
                         [](GlassPanel *a, GlassPanel *b) { return a->level() < b->level(); });
        for (GlassPanel *panel : std::as_const(visible))
            panel->raise();
        if (!visible.isEmpty())
            keepOverlayWindowsBelow(visible.first());
        // Raising a panel may have put it over a window that covers everything on purpose.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && staysAbovePanels(window))
                window->raise();
        }
    }

    // Windows that bypass the window manager (the overlay) are stacked above every managed
    // window when they map; put them back under the panels.
    static void keepOverlayWindowsBelow(GlassPanel *lowestPanel)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && !staysAbovePanels(window) &&
                window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
                WindowStacking::placeBelow(window->windowHandle(), lowestPanel->windowHandle());
        }
    }

    static bool staysAbovePanels(const QWidget *window)
    {
        return window->property(GlassPanel::AbovePanelsProperty).toBool();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && isTopLevel(watched))
            restackSoon();
        // A window manager frames a new panel after it is shown, and stacks the frame among its
        // own windows only, below the overlay; the panel is exposed once that frame is up.
        if (event->type() == QEvent::Expose && isPanelWindow(watched))
            restackSoon();
        // Quitting first closes every window, and a panel refuses a close (the desktop's Close
        // only dismisses it): one still on screen would cancel the quit. Put them away first.
        if (event->type() == QEvent::Quit && watched == qApp) {
            for (GlassPanel *panel : std::as_const(m_panels))
                panel->hide();
            return false;
        }
#if !defined(Q_OS_MACOS) // there the application menu's Quit carries the key
        // Ctrl+Q in whichever of the program's windows has the keyboard. The tray menu's Quit
        // shows the same key and would claim it as its shortcut, where it does nothing: keep the
        // key a key press, and quit where it reaches the window (seen there once).
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent *>(event)->matches(QKeySequence::Quit)) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && watched->isWindowType() &&
            static_cast<QKeyEvent *>(event)->matches(QKeySequence::Quit)) {
            QCoreApplication::quit();
            return true;
        }
#endif
        return false;
    }

private:
    using QObject::QObject;

    // Ordinary windows only: menus and tooltips are meant to float over the panels.
    static bool isTopLevel(QObject *object)
    {
        Qt::WindowType type = Qt::Widget;
        if (object->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(object);
            if (!widget->isWindow())
                return false;
            type = widget->windowType();
        } else if (object->isWindowType()) {
            type = static_cast<QWindow *>(object)->type();
        } else {
            return false;
        }
        return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Drawer;
    }

    bool isPanelWindow(QObject *object) const
    {
        if (!object->isWindowType())
            return false;
        return std::any_of(m_panels.cbegin(), m_panels.cend(),
                           [object](GlassPanel *panel) { return panel->windowHandle() == object; });
    }

    static inline QPointer<PanelStacking> s_instance;
    QList<GlassPanel *> m_panels;
    bool m_pending = false;
};

} // namespace

GlassPanel::GlassPanel(QSize size, int level, TaskbarPolicy &taskbar, QWidget *parent)
    : QWidget(parent)
    , m_level(level)
    , m_taskbar(taskbar)
    , m_compositorProbe(&Compositor::isRunning)
    , m_blurProbe([] { return Compositor::isRunning() && BlurBehind::isOffered(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Stays on screen while other applications are active (a tool window would hide on macOS).
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);
    // Never a main window: no frame, no focus, no shadow of its own (the card has one).
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    KeyboardReach::showFocusIn(this);
    // Tool tips of a panel that was never activated (it takes no focus) still show.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_taskbar.apply(this);
    // A fixed size (equal minimum and maximum hints) is what makes tiling managers float it.
    setFixedSize(size);
    connect(&m_taskbar, &TaskbarPolicy::changed, this, [this] { m_taskbar.apply(this); });
    PanelStacking::instance().add(this);
    m_placementWindow.setSingleShot(true);
    m_placementWindow.setInterval(PlacementWindowMs);
    connect(&m_placementWindow, &QTimer::timeout, this, [this] { m_askedPosition.reset(); });
}

GlassPanel::~GlassPanel()
{
    if (PanelStacking *stacking = PanelStacking::existing())
        stacking->remove(this);
}

void GlassPanel::setContentView(QWidget *content)
{
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        m_content->setGeometry(rect());
        m_content->show();
    }
}

void GlassPanel::setFrame(const QRect &frame)
{
    setFixedSize(frame.size());
    move(frame.topLeft());
}

void GlassPanel::orderFront()
{
    show();
    // Again once the native window is on screen, should showing have reset its level.
    WindowStacking::floatAsPanel(windowHandle(), m_level);
    PanelStacking::instance().restack();
}

void GlassPanel::setCardShape(const QRegion &shape)
{
    m_cardShape = shape;
    updateMask();
}

void GlassPanel::setCard(GlassBackground *card)
{
    m_card = card;
    dressCard();
}

void GlassPanel::dressCard()
{
    if (!m_card)
        return;
    m_card->setShadows(m_composited ? GlassShadows::Shown : GlassShadows::Hidden);
    m_card->setFill(m_blurred ? GlassFill::Translucent : GlassFill::Solid);
}

void GlassPanel::acceptFocus(bool accept)
{
    if (m_acceptsFocus == accept)
        return;
    m_acceptsFocus = accept;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowDoesNotAcceptFocus, !accept);
    // Through the widget the flags would recreate, and so hide, the window.
    overrideWindowFlags(flags);
    if (QWindow *window = windowHandle()) {
        window->setFlag(Qt::WindowDoesNotAcceptFocus, !accept);
        // The flag change gave the native window Qt's own level back.
        WindowStacking::floatAsPanel(window, m_level);
        if (accept && isVisible()) {
            window->requestActivate();
            WindowStacking::takeKeyboardFocus(window);
        }
    }
}

void GlassPanel::setCompositorProbe(std::function<bool()> probe)
{
    m_compositorProbe = std::move(probe);
    if (isVisible())
        setComposited(m_compositorProbe());
}

void GlassPanel::setBlurProbe(std::function<bool()> probe)
{
    m_blurProbe = std::move(probe);
    if (isVisible())
        setBlurred(m_blurProbe());
}

void GlassPanel::setComposited(bool composited)
{
    if (m_composited == composited)
        return;
    m_composited = composited;
    updateMask();
    dressCard();
    emit compositedChanged(composited);
}

void GlassPanel::setBlurred(bool blurred)
{
    if (m_blurred == blurred)
        return;
    m_blurred = blurred;
    updateMask();
    dressCard();
    emit blurredChanged(blurred);
}

// With a compositor the margin is drawn (glow, shadow) but lets clicks through; without one
// it is cut away. The blur, where offered, covers the card and nothing else.
void GlassPanel::updateMask()
{
    if (m_composited || m_cardShape.isEmpty())
        clearMask();
    else
        setMask(m_cardShape);
    if (QWindow *window = windowHandle()) {
        InputShape::set(window, m_composited ? m_cardShape : QRegion());
        BlurBehind::set(window, m_blurred ? m_cardShape : QRegion());
    }
}

void GlassPanel::setVisible(bool visible)
{
    if (visible && !isVisible())
        m_askedPosition = pos();
    if (visible)
        WindowStacking::createNonactivating(*this);
    QWidget::setVisible(visible);
}

void GlassPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WindowStacking::showOnAllWorkspaces(windowHandle());
    WindowStacking::floatAsPanel(windowHandle(), m_level);
    setComposited(m_compositorProbe());
    setBlurred(m_blurProbe());
    // The native window may be new (a taskbar policy change recreates it).
    updateMask();
    if (QWindow *window = windowHandle(); window && window != m_watchedWindow) {
        window->installEventFilter(this);
        m_watchedWindow = window;
    }
    m_shapeAfterMap = true;
    PanelStacking::instance().restackSoon();
    emit shown();
}

// The window's own events, whichever child has the keyboard.
bool GlassPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_watchedWindow)
        return QWidget::eventFilter(watched, event);
    // A window manager reads the input shape when it frames the window, and hears of later
    // changes only: give it again once the window is on screen.
    if (event->type() == QEvent::Expose && m_shapeAfterMap && m_watchedWindow->isExposed()) {
        m_shapeAfterMap = false;
        updateMask();
        // The manager's placement follows the mapping closely; a move long after it is the
        // user's (a modifier drag, say) and stays.
        m_placementWindow.start();
        // A panel that wants the keyboard asked for it when shown, before some managers (i3)
        // had mapped it, and such a request can go nowhere: ask again once it is on screen.
        if (m_acceptsFocus && !m_watchedWindow->isActive()) {
            m_watchedWindow->requestActivate();
            WindowStacking::takeKeyboardFocus(m_watchedWindow);
        }
    }
    // A panel that takes the keyboard but lost it (the desktop moved the focus) asks again
    // when clicked, so a press in its text field is never typed into nowhere.
    if (event->type() == QEvent::MouseButtonPress && m_acceptsFocus &&
        !m_watchedWindow->isActive()) {
        m_watchedWindow->requestActivate();
        WindowStacking::takeKeyboardFocus(m_watchedWindow);
    }
    return QWidget::eventFilter(watched, event);
}

// Once, when the window manager first places the panel elsewhere than asked: its later requests
// are placed as asked, so the panel comes back where it was instead of creeping down a title
// bar's height on every reopen.
bool GlassPanel::returnToAskedPosition()
{
    if (!m_askedPosition || !isVisible() || m_dragging || pos() == *m_askedPosition)
        return false;
    const QPoint asked = *std::exchange(m_askedPosition, std::nullopt);
    // A frame is a border and a title bar: a move further than that was asked by someone else
    // (a script, the user's manager rules) and stays.
    const QPoint shift = pos() - asked;
    if (std::abs(shift.x()) > LargestFrameShift || std::abs(shift.y()) > LargestFrameShift)
        return false;
    move(asked);
    return true;
}

void GlassPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_askedPosition.reset();
    m_pressPosition.reset();
    m_dragging = false;
    emit hidden();
}

void GlassPanel::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The program's own moves are what it asks for; the window system's may be the manager's
    // placement, put right once.
    if (!event->spontaneous() && m_askedPosition)
        m_askedPosition = pos();
    else if (event->spontaneous() && returnToAskedPosition())
        return;
    emit frameChanged(geometry());
}

void GlassPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
    emit frameChanged(geometry());
}

// Presses that no child handled land here and may move the panel: only once the pointer has
// moved past the drag distance with the button still down. A window manager asked to move on
// the press itself would keep moving after a quick release, until the next click.
void GlassPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    m_pressPosition = event->globalPosition().toPoint();
}

void GlassPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (m_dragging) {
        move(global - m_dragOffset);
        return;
    }
    if (!m_pressPosition || !(event->buttons() & Qt::LeftButton)) {
        m_pressPosition.reset();
        QWidget::mouseMoveEvent(event);
        return;
    }
    if ((global - *m_pressPosition).manhattanLength() >= QApplication::startDragDistance())
        startMove(global);
}

// The window manager moves the panel where it can; otherwise the panel follows the pointer.
void GlassPanel::startMove(const QPoint &globalPosition)
{
    const QPoint pressed = *m_pressPosition;
    m_pressPosition.reset();
    m_askedPosition.reset();
    if (QWindow *window = windowHandle(); window && window->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = pressed - pos();
    move(globalPosition - m_dragOffset);
}

void GlassPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressPosition.reset();
    m_dragging = false;
}

void GlassPanel::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit closeRequested();
}
