#pragma once

#include "overlay/EdgeGlow.h"
#include "overlay/FadingPins.h"
#include "overlay/HintChip.h"
#include "overlay/LiveMeasure.h"
#include "overlay/LiveShape.h"
#include "overlay/PinsLayer.h"
#include "overlay/PointerMarks.h"
#include "overlay/SpacingMarks.h"
#include "theme/PaintedControls.h"
#include "theme/Tween.h"

#include <QPixmap>
#include <QWidget>
#include <optional>

class Pasteboard;
class Scheduler;
class ScreenModel;
class Settings;

// Everything drawn on one screen's overlay, back to front: the catch layer that takes the drag
// gesture, the edge glow, the pins, then either the drag in progress or the pointer marks, and
// the instruction chip for the first seconds. It feeds presses and drags into the model and
// repaints only what changed: a pointer move touches the old and new places of the moving
// pieces, never the whole screen.
class ScreenOverlayView : public QWidget, public PaintedControls {
    Q_OBJECT
public:
    // Each pin's chip, with its copy and close buttons, for assistive technology.
    QList<PaintedControl> paintedControls() const override;
    void pressPaintedControl(const QList<int> &path) override;

    static constexpr qreal CatchLayerOpacity = 0.035;
    static constexpr int PinCloseFadeMs = 200;
    static constexpr int PinsHiddenFadeMs = 200;

    ScreenOverlayView(ScreenModel &model, Settings &settings, Scheduler &scheduler,
                      Pasteboard &pasteboard, QWidget *parent = nullptr);
    ~ScreenOverlayView() override;

    ScreenModel &model() const { return m_model; }

    // Off without a compositor: the faint dark veil would be opaque black there.
    void setCatchLayerShown(bool shown);
    bool isCatchLayerShown() const { return m_catchLayerShown; }
    // Without a compositor a window shows no desktop through it: while it covers the screen it
    // paints a picture of the desktop taken just before, under the veil. Null for none.
    void setBackdrop(const QImage &picture);
    bool hasBackdrop() const { return !m_backdrop.isNull(); }
    // Without a compositor fades cannot show either: pins, the hint and the glow then change
    // at once.
    void setInstantTransitions(bool instant) { m_instantTransitions = instant; }
    // Where the pins paint at least half opaque: the shape a window without a compositor is cut
    // to while it lets the desktop show around them. Nothing else ever shows in it, so the marks
    // at the pointer or a fading hint cannot leave black shapes behind.
    QRegion pinsShape();

    // The instruction chip: shown from the start until 6 s after the first show or the first
    // drag; never again in this scene.
    bool isHintVisible() const { return m_hintVisible; }
    const HintChip &hintChip() const { return m_hint; }
    qreal hintOpacity() const { return m_hintOpacity.value(); }
    qreal edgeGlowStrength() const { return m_glowStrength.value(); }
    qreal pinsOpacity() const { return m_pinsOpacity.value(); }
    int fadingPinCount() const { return m_fadingPins.count(); }
    const PointerMarks &pointerMarks() const { return m_pointerMarks; }
    const PinsLayer &pinsLayer() const { return m_pins; }
    const std::optional<LiveMeasure> &liveMeasure() const { return m_live; }
    // A box or free line being dragged; the Spacing tool's marks at the pointer.
    const std::optional<LiveShape> &liveShape() const { return m_liveShape; }
    const std::optional<SpacingMarks> &spacingMarks() const { return m_spacing; }

    // The pointer's global position as its window received it, just before Qt hands the same
    // event to this view rounded to whole points.
    void setExactPointer(QPointF global) { m_exactPointer = global; }

    // The whole scene, for a surface that is not this widget's window (a layer surface): it
    // paints the dirty part onto `painter`, whose device has `pixelRatio` pixels per point.
    void paintScene(QPainter &painter, const QRegion &dirty);
    void setPixelRatio(qreal ratio) { m_pixelRatio = ratio; }
    // That surface went on or off screen, as a show or hide of this widget would say.
    void setShownElsewhere(bool shown);
    // Pointer input in local points, however it arrived: the widget's own mouse events or a
    // surface of the compositor's.
    void pointerPressed(QPointF point);
    void pointerMoved(QPointF point);
    void pointerReleased(QPointF point);
    void pointerLeft();

    // Jumps every running animation to its end (hidden windows need no animation).
    void finishAnimations();
    // What the scene asked to repaint since its last paint, and what that paint covered: a
    // pointer move should touch only the moving pieces.
    QRegion requestedRepaint() const { return m_requestedRepaint; }
    QRegion lastPaintedRegion() const { return m_lastPainted; }

signals:
    // The hint went (or its fade began).
    void hintHidden();
    // Some of the scene changed: for a surface that paints it elsewhere.
    void repaintRequested(const QRegion &area);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void drawCatchLayer(QPainter &painter, const QRegion &dirty) const;
    void drawEdgeGlow(QPainter &painter, const QRegion &dirty);
    void drawPins(QPainter &painter, const QRegion &dirty);
    void drawFadingPins(QPainter &painter, const QRegion &dirty);
    void drawLiveMeasure(QPainter &painter, const QRegion &dirty) const;
    void drawPointerMarks(QPainter &painter, const QRegion &dirty) const;
    void drawHint(QPainter &painter, const QRegion &dirty) const;

    // Model and settings changes.
    void onDragChanged();
    void onHoverChanged();
    void onSnappedChanged(bool snapped);
    void onSpacingChanged();
    void onPinsChanged();
    void onPinsHiddenChanged(bool hidden);
    void rebuildHint();
    void fadeOutPin(const Pin &pin, int durationMs);

    // Repaints the old and new places of the drag view and the pointer marks.
    void refreshMovingPieces();
    QRegion movingPiecesRegion() const;

    void hideHintAnimated();
    // Shows the hint (again) and hides it after the usual while.
    void showHintForAWhile();
    void hideHintNow();

    // Pin chips: hover, press and click on their buttons.
    bool pinsTakeInput() const;
    void setHoveredChip(const PinsLayer::Hit &hit);
    void activateChipPart(const QUuid &id, MeasureChip::Part part);
    void setCopied(const QUuid &id, bool copied);
    void updateArea(const QRect &area);
    void repaintArea(const QRegion &area);
    QRegion hintRegion() const;

    qreal paintRatio() const;
    bool isOnScreen() const { return isVisible() || m_shownElsewhere; }
    void startHintClock();
    // Where the event happened in this view's points, with the fraction of a scaled screen.
    QPointF localPoint(const QMouseEvent *event) const;

    ScreenModel &m_model;
    Settings &m_settings;
    Scheduler &m_scheduler;
    Pasteboard &m_pasteboard;

    bool m_catchLayerShown = true;
    bool m_instantTransitions = false;
    bool m_renderingShape = false;
    bool m_shownElsewhere = false;
    qreal m_pixelRatio = 0;
    QImage m_backdrop;
    EdgeGlow m_edgeGlow;
    QRegion m_glowRegion;
    Tween m_glowStrength;

    PinsLayer m_pins;
    Tween m_pinsOpacity;
    FadingPins m_fadingPins;

    // Exactly one of them shows: the drag in progress (a line or a shape), or the marks at the
    // hover point (with the Spacing tool's lines and chips).
    std::optional<LiveMeasure> m_live;
    std::optional<LiveShape> m_liveShape;
    std::optional<SpacingMarks> m_spacing;
    PointerMarks m_pointerMarks;
    QRegion m_movingPainted;

    HintChip m_hint;
    bool m_hintVisible = true;
    bool m_hintClockStarted = false;
    // Why the edge tools are off, while a tool chosen needs them; shown again when it starts to.
    bool m_edgeReasonShown = false;
    // Tells a hide that was scheduled for an earlier showing from the current one's.
    int m_hintShowing = 0;
    Tween m_hintOpacity;

    std::optional<QPointF> m_exactPointer;
    // The drag gesture: where it started, while the button is held.
    std::optional<QPointF> m_dragStart;
    // The chip under the pointer and the part of it (by pin id: indexes move when pins go).
    QUuid m_hoveredPin;
    std::optional<std::pair<QUuid, MeasureChip::Part>> m_pressedChip;

    QRegion m_requestedRepaint;
    QRegion m_lastPainted;
};
