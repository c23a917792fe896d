#pragma once

#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>

class GlassBackground;
class TaskbarPolicy;

// A floating panel window: frameless and translucent, it floats above the measuring overlay,
// shows without activating the program or taking focus from the application in front, and is
// dragged by any part that does not handle the mouse itself, once the pointer has moved past the
// desktop's drag distance (a click never moves it). It takes the keyboard only when asked
// (acceptFocus), for a text field the user clicked; it never becomes a main window. Its size is
// fixed, so tiling window managers float it. Its content view fills it; the look (a glass card
// inside a transparent margin) is the content's. Only the card takes clicks; without a
// compositor the window is also masked to the card's shape. Where the desktop blurs behind
// windows, the panel asks it to blur behind the card; elsewhere the card is painted solid. Ctrl+Q
// in any focused window of the program quits.
class GlassPanel : public QWidget {
    Q_OBJECT
public:
    // Stacking among the floating panels: a higher level stays above a lower one, and every
    // panel stays above the other windows of the program (the overlay).
    static constexpr int HistoryLevel = 3;
    static constexpr int OnboardingLevel = 5;
    // Set to true on a window of the program that must stay above every panel (one that covers
    // a screen for a moment and needs the user's attention, like the calibration).
    static constexpr const char *AbovePanelsProperty = "linnaroAbovePanels";
    // How long after the panel is first on screen a move is taken for the window manager's
    // placement rather than the user's.
    static constexpr int PlacementWindowMs = 1000;
    // The largest shift, in points, taken for the manager placing the panel inside a frame.
    static constexpr int LargestFrameShift = 48;

    GlassPanel(QSize size, int level, TaskbarPolicy &taskbar, QWidget *parent = nullptr);
    ~GlassPanel() override;

    int level() const { return m_level; }

    // Moves the panel and gives it a new fixed size (smaller on a small screen).
    void setFrame(const QRect &frame);

    // Fills the panel; the panel takes ownership and deletes an earlier content view.
    void setContentView(QWidget *content);
    QWidget *contentView() const { return m_content; }

    // Shows the panel without activating anything and puts it in front of the program's other
    // windows, below panels of a higher level.
    void orderFront();

    // The visible shape (the card): the window's mask when nothing composites, the region the
    // desktop blurs behind where it blurs.
    void setCardShape(const QRegion &shape);

    // The card painted in this panel: its shadows and fill follow the desktop from now on
    // (shadows only with a compositor, a translucent fill only over the desktop's blur).
    void setCard(GlassBackground *card);

    // Lets the panel take key presses and asks the desktop to make it active (accept = true),
    // or goes back to never taking focus.
    void acceptFocus(bool accept);
    bool acceptsFocus() const { return m_acceptsFocus; }

    // Whether translucency composites, asked of the probe (the display server by default) on
    // every show, so a compositor started or stopped meanwhile is noticed.
    bool composited() const { return m_composited; }
    void setCompositorProbe(std::function<bool()> probe);

    // The first show creates the native window as a panel that never activates the program.
    void setVisible(bool visible) override;

    // Whether the desktop blurs behind the card, asked of the probe on every show as well.
    bool blurred() const { return m_blurred; }
    void setBlurProbe(std::function<bool()> probe);

signals:
    void compositedChanged(bool composited);
    void blurredChanged(bool blurred);
    void shown();
    void hidden();
    // The window moved or changed size (by a drag or by the program).
    void frameChanged(const QRect &frame);
    // The desktop asked to close the window (Alt+F4, a taskbar's Close); it stays open until
    // its owner decides.
    void closeRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setComposited(bool composited);
    void setBlurred(bool blurred);
    void dressCard();
    void updateMask();
    void startMove(const QPoint &globalPosition);
    bool returnToAskedPosition();

    int m_level;
    TaskbarPolicy &m_taskbar;
    QPointer<QWidget> m_content;
    QRegion m_cardShape;
    std::function<bool()> m_compositorProbe;
    std::function<bool()> m_blurProbe;
    QPointer<GlassBackground> m_card;
    bool m_composited = true;
    bool m_blurred = false;
    bool m_acceptsFocus = false;
    // A press on the background arms a move; moving past the drag distance starts it.
    std::optional<QPoint> m_pressPosition;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QPointer<QWindow> m_watchedWindow;
    bool m_shapeAfterMap = false;
    // Where the panel was asked to appear, until it is on screen: some window managers place a
    // frameless window below a title bar it never draws.
    std::optional<QPoint> m_askedPosition;
    QTimer m_placementWindow;
};
