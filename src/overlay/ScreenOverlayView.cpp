/*
 * Draws one screen's measuring overlay and turns pointer input into drag calls on the model. Model
 * and settings signals reach the on* handlers, which rebuild the piece they own (live line, live
 * shape, spacing marks, pointer marks, pins or hint) and report the area it covers to repaintArea.
 * repaintArea adds that area to m_requestedRepaint, schedules a widget update and emits
 * repaintRequested for a surface that paints the scene elsewhere. paintScene is the one paint
 * path, reached from paintEvent or called directly by such a surface, and it clears the request
 * record. The moving pieces keep the region they last covered in m_movingPainted, so each refresh
 * repaints both their old and their new place.
 */
#include "overlay/ScreenOverlayView.h"

#include "overlay/CursorMarks.h"
#include "overlay/MeasureGeometry.h"
#include "overlay/ScreenModel.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "store/MeasureTool.h"
#include "store/Settings.h"
#include "theme/Announcer.h"
#include "theme/CopyButton.h"
#include "theme/CrosshairCursor.h"
#include "theme/PaintedControlsAccessible.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

// Each tween starts at the value the current state implies, so nothing animates on creation, and
// each tween's callback repaints only the region its piece covers.
ScreenOverlayView::ScreenOverlayView(ScreenModel &model, Settings &settings, Scheduler &scheduler,
                                     Pasteboard &pasteboard, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_settings(settings)
    , m_scheduler(scheduler)
    , m_pasteboard(pasteboard)
    , m_glowStrength(this, model.measuring() ? 1 : 0, [this] { repaintArea(m_glowRegion); })
    , m_pinsOpacity(this, settings.pinsHidden() ? 0 : 1, [this] { repaintArea(m_pins.region()); })
    , m_fadingPins(this, [this](const QRect &area) { repaintArea(area); })
    , m_pointerMarks(this, [this] { refreshMovingPieces(); })
    , m_hint({})
    , m_hintOpacity(this, 1, [this] { repaintArea(hintRegion()); })
{
    PaintedControlsAccessible::install();
    // These attributes keep unpainted pixels transparent, so only what paintScene draws shows over
    // the desktop.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
    CrosshairCursor::apply(this);
    resize(model.size().toSize());
    // The glow's region is computed once from the screen size; drawEdgeGlow skips any paint that
    // does not touch it.
    m_glowRegion = EdgeGlow::region(model.size());
    m_pins.setPins(model.pins(), model.size());
    // The hint, the drag pieces and the pointer marks are built from the model's current state
    // before the signals are connected, so the first paint needs no signal.
    rebuildHint();
    onDragChanged();
    onHoverChanged();

    connect(&m_model, &ScreenModel::activeDragChanged, this, &ScreenOverlayView::onDragChanged);
    connect(&m_model, &ScreenModel::hoverChanged, this, &ScreenOverlayView::onHoverChanged);
    connect(&m_model, &ScreenModel::snappedChanged, this, &ScreenOverlayView::onSnappedChanged);
    connect(&m_model, &ScreenModel::spacingChanged, this, &ScreenOverlayView::onSpacingChanged);
    connect(&m_model, &ScreenModel::pictureChanged, this, &ScreenOverlayView::rebuildHint);
    connect(&m_model, &ScreenModel::pinsChanged, this, &ScreenOverlayView::onPinsChanged);
    connect(&m_model, &ScreenModel::pinFading, this,
            [this](const Pin &pin) { fadeOutPin(pin, ScreenModel::FadeOutMs); });
    connect(&m_model, &ScreenModel::measuringChanged, this, [this](bool measuring) {
        // With instant transitions the duration is 0, so the glow jumps straight to its end value.
        m_glowStrength.animateTo(
            measuring ? 1 : 0, m_instantTransitions ? 0 : EdgeGlow::AnimationMs, Tween::easeOut());
    });
    connect(&m_settings, &Settings::pinsHiddenChanged, this,
            &ScreenOverlayView::onPinsHiddenChanged);
    // The physical-pixels setting changes the live line's tick step and the scale the pointer
    // marks are painted with, so both are rebuilt.
    connect(&m_settings, &Settings::physicalPixelsChanged, this, [this] {
        onDragChanged();
        refreshMovingPieces();
    });
    // Each of these settings changes the text of the hint chip.
    connect(&m_settings, &Settings::captureModeChanged, this, &ScreenOverlayView::rebuildHint);
    connect(&m_settings, &Settings::holdKeyChanged, this, &ScreenOverlayView::rebuildHint);
    connect(&m_settings, &Settings::toggleShortcutChanged, this, &ScreenOverlayView::rebuildHint);
    connect(&m_settings, &Settings::measureToolChanged, this, &ScreenOverlayView::rebuildHint);
    connect(&m_settings, &Settings::snapToEdgesChanged, this, &ScreenOverlayView::rebuildHint);
}

ScreenOverlayView::~ScreenOverlayView() = default;

void ScreenOverlayView::setCatchLayerShown(bool shown)
{
    // Setting the same value again is a no-op, which avoids a full-screen repaint.
    if (m_catchLayerShown == shown)
        return;
    m_catchLayerShown = shown;
    repaintArea(rect());
}

void ScreenOverlayView::setBackdrop(const QImage &picture)
{
    // Two null pictures count as equal; any other assignment repaints the whole view.
    if (picture.isNull() && m_backdrop.isNull())
        return;
    m_backdrop = picture;
    repaintArea(rect());
}

QRegion ScreenOverlayView::pinsShape()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // While this flag is set, paintEvent draws only the pins, so the veil, glow, hint and pointer
    // marks never enter the shape; render paints synchronously, so the flag can be cleared right
    // after the call.
    m_renderingShape = true;
    render(&image, QPoint(), QRegion(rect()), QWidget::DrawChildren);
    m_renderingShape = false;
    // Pixels at least half opaque; faint glows and halos stay outside.
    return QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
}

void ScreenOverlayView::finishAnimations()
{
    m_glowStrength.finish();
    m_pinsOpacity.finish();
    m_pointerMarks.finishAnimations();
    m_hintOpacity.finish();
    m_fadingPins.finishAnimations();
}

// --- painting -------------------------------------------------------------------------------

void ScreenOverlayView::paintEvent(QPaintEvent *event)
{
    // A widget render that builds the pins shape comes through here as well, which is why the flag
    // is checked before the full scene is drawn.
    const QRegion dirty = event->region();
    QPainter painter(this);
    if (m_renderingShape) {
        drawPins(painter, dirty);
        return;
    }
    paintScene(painter, dirty);
}

void ScreenOverlayView::paintScene(QPainter &painter, const QRegion &dirty)
{
    // Clearing the request record here means requestedRepaint reports only what was asked for
    // after this paint.
    m_lastPainted = dirty;
    m_requestedRepaint = QRegion();
    drawCatchLayer(painter, dirty);
    drawEdgeGlow(painter, dirty);
    drawPins(painter, dirty);
    drawFadingPins(painter, dirty);
    // The drag pieces are mutually exclusive: a live line wins, then a live shape, and only with
    // neither do the spacing marks and pointer marks show.
    if (m_live) {
        drawLiveMeasure(painter, dirty);
    } else if (m_liveShape) {
        if (dirty.intersects(m_liveShape->paintRegion()))
            m_liveShape->paint(painter);
    } else {
        if (m_spacing && dirty.intersects(m_spacing->paintRegion()))
            m_spacing->paint(painter);
        drawPointerMarks(painter, dirty);
    }
    // The hint is painted last, on top of everything else.
    drawHint(painter, dirty);
}

void ScreenOverlayView::drawCatchLayer(QPainter &painter, const QRegion &dirty) const
{
    const bool backdrop = !m_backdrop.isNull();
    if (!m_catchLayerShown && !backdrop)
        return;
    painter.save();
    // Source mode replaces pixels instead of blending with them, so every paint resets the dirty
    // area to the bare veil or the backdrop rather than darkening it further.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor veil = QColor::fromRgbF(0, 0, 0, float(CatchLayerOpacity));
    // Device pixels of the picture per point, whatever ratio the grab reported.
    const qreal ratio = backdrop ? m_backdrop.width() / qreal(std::max(1, width())) : 1.0;
    for (const QRect &rect : dirty) {
        if (backdrop) {
            painter.drawImage(QRectF(rect), m_backdrop,
                              QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                                     rect.height() * ratio));
            // Over the picture the veil must blend, so SourceOver is used for it and Source is
            // restored for the next rect.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.fillRect(rect, veil);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
        } else {
            painter.fillRect(rect, veil);
        }
    }
    painter.restore();
}

void ScreenOverlayView::drawEdgeGlow(QPainter &painter, const QRegion &dirty)
{
    if (!dirty.intersects(m_glowRegion))
        return;
    painter.save();
    m_edgeGlow.paint(painter, m_model.size(), m_glowStrength.value(), dirty);
    painter.restore();
}

void ScreenOverlayView::drawPins(QPainter &painter, const QRegion &dirty)
{
    m_pins.paint(painter, dirty, paintRatio(), m_pinsOpacity.value());
}

void ScreenOverlayView::drawFadingPins(QPainter &painter, const QRegion &dirty)
{
    m_fadingPins.paint(painter, dirty, m_pinsOpacity.value());
}

void ScreenOverlayView::drawLiveMeasure(QPainter &painter, const QRegion &dirty) const
{
    const QRegion area = dirty.intersected(m_live->paintRegion());
    if (area.isEmpty())
        return;
    painter.save();
    // The live line gets only the bounding rect of the part of the dirty area it covers.
    m_live->paint(painter, area.boundingRect());
    painter.restore();
}

void ScreenOverlayView::drawPointerMarks(QPainter &painter, const QRegion &dirty) const
{
    if (!m_pointerMarks.isShown() || !dirty.intersects(m_pointerMarks.region(m_model.size())))
        return;
    painter.save();
    m_pointerMarks.paint(painter, m_model.size(),
                         m_settings.physicalPixels() ? m_model.scale() : 1.0);
    painter.restore();
}

void ScreenOverlayView::drawHint(QPainter &painter, const QRegion &dirty) const
{
    const qreal opacity = m_hintOpacity.value();
    const qreal width = m_model.size().width();
    // Nothing is painted when the hint is fully faded or the dirty area misses its bounds.
    if (opacity <= 0 || !dirty.intersects(m_hint.paintBounds(width).toAlignedRect()))
        return;
    painter.save();
    painter.setOpacity(opacity);
    m_hint.paint(painter, m_hint.frame(width));
    painter.restore();
}

qreal ScreenOverlayView::paintRatio() const
{
    // A ratio of 0, the default, means no external surface set one, so the widget's own device
    // ratio applies.
    return m_pixelRatio > 0 ? m_pixelRatio : devicePixelRatioF();
}

QPointF ScreenOverlayView::localPoint(const QMouseEvent *event) const
{
    // Qt rounds a widget's mouse event to whole points, which on a 2x screen loses every odd
    // device pixel; the window noted the same event's exact position just before.
    const QPointF position = event->position();
    if (m_exactPointer) {
        const QPointF exact = *m_exactPointer - mapToGlobal(QPointF(0, 0));
        // The exact position is used only when it lies within half a point of the rounded one on
        // both axes; for example, exact 100.5 against rounded 100 or 101 passes, while a position
        // noted for another event fails and the rounded one is kept.
        if (std::abs(exact.x() - position.x()) <= 0.5 && std::abs(exact.y() - position.y()) <= 0.5)
            return exact;
    }
    return position;
}

// --- model and settings ---------------------------------------------------------------------

void ScreenOverlayView::onDragChanged()
{
    std::optional<ActiveDrag> drag = m_model.drag();
    // The previous line is kept so that a step of the same drag can repaint only what changed.
    std::optional<LiveMeasure> previous = std::move(m_live);
    m_live.reset();
    m_liveShape.reset();
    // Box and free drags become a live shape, which repaints its whole old and new areas.
    if (drag && (drag->tool == MeasureTool::Box || drag->tool == MeasureTool::Free)) {
        m_liveShape.emplace(*drag, m_model.shownLength(*drag), m_model.size());
        refreshMovingPieces();
        return;
    }
    // A Spacing drag is treated as no drag here; its marks come from onSpacingChanged.
    if (drag && drag->tool == MeasureTool::Spacing)
        drag.reset();
    if (drag) {
        const bool pixels = m_settings.physicalPixels();
        m_live.emplace(*drag, m_model.shownLength(*drag),
                       MeasureGeometry::tickStep(pixels, m_model.scale()), m_model.size());
    }
    if (previous && m_live) {
        // A step of the same drag: only its moving end and chip change.
        repaintArea(m_live->changedRegion(*previous));
        // The moving-pieces record is updated here too, so the next full refresh still clears this
        // line's place.
        m_movingPainted = m_live->paintRegion();
        return;
    }
    refreshMovingPieces();
}

void ScreenOverlayView::onHoverChanged()
{
    // The pointer marks take the hover point and the snapped state together from the model.
    m_pointerMarks.setHover(m_model.hover(), m_model.snapped());
    refreshMovingPieces();
}

void ScreenOverlayView::onSpacingChanged()
{
    const std::optional<SpacingGaps> gaps = m_model.spacing();
    m_spacing.reset();
    if (gaps)
        m_spacing.emplace(*gaps, m_model.size());
    refreshMovingPieces();
}

void ScreenOverlayView::onSnappedChanged(bool snapped)
{
    m_pointerMarks.setSnapped(snapped);
    refreshMovingPieces();
}

void ScreenOverlayView::onPinsChanged()
{
    // The old region is kept so pins that moved or went are cleared as well; setPins reports
    // whether anything changed, and nothing repaints if not.
    const QRegion before = m_pins.region();
    if (m_pins.setPins(m_model.pins(), m_model.size()))
        repaintArea(before.united(m_pins.region()));
    // The accessible tree is told in every case, since the chips it lists follow the pins.
    PaintedControlsAccessible::controlsChanged(this);
    // Pins moved or went: the pointer is over the chip again at its next move.
    setHoveredChip({});
}

void ScreenOverlayView::onPinsHiddenChanged(bool hidden)
{
    m_pinsOpacity.animateTo(hidden ? 0 : 1, m_instantTransitions ? 0 : PinsHiddenFadeMs,
                            Tween::easeOut());
    // Hidden pins take no input, so any hover on their buttons is cleared.
    if (hidden)
        setHoveredChip({});
}

void ScreenOverlayView::rebuildHint()
{
    // Repainting the union of old and new bounds clears the old chip when the new one is smaller
    // or moves.
    const QRegion before = hintRegion();
    QList<HintItem> items =
        hintItems(m_settings.captureMode(), m_settings.holdKey(), m_settings.toggleShortcut());
    items += toolHintItems(m_settings.measureTool(), m_settings.snapToEdges(),
                           m_settings.captureMode(), m_model.edgeProblem());
    m_hint = HintChip(items);
    repaintArea(before.united(hintRegion()));
    // A tool chosen after the hint went would otherwise find nothing without saying why.
    const bool reasonApplies =
        !m_model.edgeProblem().isEmpty() &&
        (readsScreenPixels(m_settings.measureTool()) || m_settings.snapToEdges());
    // The hint is shown again only when the reason newly applies, the first showing has already
    // started, and no drag is in progress.
    if (reasonApplies && !m_edgeReasonShown && m_hintClockStarted && !m_dragStart)
        showHintForAWhile();
    // Recording the state each time means the hint comes back once per change into the applying
    // state, not on every rebuild.
    m_edgeReasonShown = reasonApplies;
}

void ScreenOverlayView::fadeOutPin(const Pin &pin, int durationMs)
{
    // No fading copy is made while pins are hidden or transitions are instant.
    if (m_settings.pinsHidden() || m_instantTransitions)
        return;
    // The layout and button state are captured now, so the fading copy looks as the pin did at
    // that moment.
    m_fadingPins.add(pin, PinsLayer::chipLayoutFor(pin, m_model.size()), m_pins.buttonState(pin.id),
                     paintRatio(), durationMs);
}

// --- moving pieces --------------------------------------------------------------------------

void ScreenOverlayView::refreshMovingPieces()
{
    const QRegion now = movingPiecesRegion();
    // The union repaints both where the pieces were and where they are now; the record then
    // becomes the new place.
    repaintArea(m_movingPainted.united(now));
    m_movingPainted = now;
}

QRegion ScreenOverlayView::movingPiecesRegion() const
{
    // The order matches paintScene's choice between the pieces, so the region is the one that
    // actually paints.
    if (m_live)
        return m_live->paintRegion();
    if (m_liveShape)
        return m_liveShape->paintRegion();
    QRegion region = m_pointerMarks.region(m_model.size());
    if (m_spacing)
        region += m_spacing->paintRegion();
    return region;
}

// --- hint -----------------------------------------------------------------------------------

void ScreenOverlayView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    startHintClock();
}

void ScreenOverlayView::startHintClock()
{
    // The clock starts once per view; later shows, on this widget or elsewhere, do not restart the
    // hint.
    if (m_hintClockStarted)
        return;
    m_hintClockStarted = true;
    showHintForAWhile();
}

void ScreenOverlayView::setShownElsewhere(bool shown)
{
    if (shown == m_shownElsewhere)
        return;
    m_shownElsewhere = shown;
    // The surface going on screen acts like a show; going off acts like hideEvent.
    if (shown) {
        startHintClock();
        return;
    }
    finishAnimations();
    setHoveredChip({});
}

void ScreenOverlayView::showHintForAWhile()
{
    // Each showing gets a new number, so a hide scheduled earlier can tell it is stale: after
    // showings 1 and 2, the first timer sees 1 against 2 and does nothing.
    const int showing = ++m_hintShowing;
    if (!m_hintVisible) {
        m_hintVisible = true;
        // A hint that is already visible keeps its opacity; only a hidden one jumps back to fully
        // opaque.
        m_hintOpacity.jumpTo(1);
    }
    m_scheduler.runAfter(HintChip::HideAfterMs, this, [this, showing] {
        if (showing == m_hintShowing)
            hideHintAnimated();
    });
}

void ScreenOverlayView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Nothing animates off screen; the pointer is gone too.
    finishAnimations();
    setHoveredChip({});
}

void ScreenOverlayView::hideHintAnimated()
{
    if (!m_hintVisible)
        return;
    m_hintVisible = false;
    // Off screen there is nothing to see fade: no frames are spent on it.
    const bool animate = isOnScreen() && !m_instantTransitions;
    m_hintOpacity.animateTo(0, animate ? HintChip::FadeOutMs : 0, Tween::easeOut());
    emit hintHidden();
}

void ScreenOverlayView::hideHintNow()
{
    // The opacity jumps to 0 even when the hint already counts as hidden, cutting a running fade
    // short; the signal fires only on the visible-to-hidden change.
    m_hintOpacity.jumpTo(0);
    if (!m_hintVisible)
        return;
    m_hintVisible = false;
    emit hintHidden();
}

// --- input ----------------------------------------------------------------------------------

void ScreenOverlayView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pointerPressed(localPoint(event));
}

void ScreenOverlayView::mouseMoveEvent(QMouseEvent *event)
{
    pointerMoved(localPoint(event));
}

void ScreenOverlayView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        pointerReleased(localPoint(event));
}

void ScreenOverlayView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    pointerLeft();
}

void ScreenOverlayView::pointerPressed(QPointF point)
{
    // A second press while a drag is held is ignored.
    if (m_dragStart)
        return;
    const PinsLayer::Hit hit = pinsTakeInput() ? m_pins.hit(point) : PinsLayer::Hit{};
    // A press on a chip is recorded by pin id and part and does not start a drag.
    if (hit.index >= 0) {
        // The chip takes the press; only its buttons act, on release.
        m_pressedChip = {m_pins.pins().at(hit.index).id, hit.part};
        return;
    }
    // An idle overlay takes presses only around the chips (it lets the rest through); a press
    // beside a chip is a missed click, not the start of a measurement.
    if (!m_model.measuring())
        return;
    // The drag starts at zero length, with the hint hidden as soon as it begins.
    m_dragStart = point;
    hideHintNow();
    m_model.dragChanged(point, point);
}

void ScreenOverlayView::pointerMoved(QPointF point)
{
    if (m_dragStart) {
        // Once the hint is hidden, hiding it again only keeps its opacity at 0.
        hideHintNow();
        m_model.dragChanged(*m_dragStart, point);
        return;
    }
    // Without a drag, a move only updates which chip button is hovered.
    setHoveredChip(pinsTakeInput() ? m_pins.hit(point) : PinsLayer::Hit{});
}

void ScreenOverlayView::pointerReleased(QPointF point)
{
    if (m_dragStart) {
        // The start is cleared before the model is told, so pointer calls made from inside
        // dragEnded see no drag.
        m_dragStart.reset();
        m_model.dragEnded();
        return;
    }
    if (!m_pressedChip)
        return;
    const auto [id, part] = *m_pressedChip;
    // The press is consumed whatever the release hits.
    m_pressedChip.reset();
    const PinsLayer::Hit hit = pinsTakeInput() ? m_pins.hit(point) : PinsLayer::Hit{};
    // A button acts when the press and the release both fall on it.
    if (hit.index >= 0 && m_pins.pins().at(hit.index).id == id && hit.part == part)
        activateChipPart(id, part);
}

void ScreenOverlayView::pointerLeft()
{
    setHoveredChip({});
}

bool ScreenOverlayView::pinsTakeInput() const
{
    return !m_settings.pinsHidden();
}

void ScreenOverlayView::setHoveredChip(const PinsLayer::Hit &hit)
{
    // An empty hit, or an index outside the current pins, clears the hover.
    const bool valid = hit.index >= 0 && hit.index < m_pins.pins().size();
    const QUuid id = valid ? m_pins.pins().at(hit.index).id : QUuid();
    const MeasureChip::Part part = valid ? hit.part : MeasureChip::Part::None;
    // When the hover leaves a pin, for another pin or for none, that pin's hover flags are cleared
    // so it repaints unhovered.
    if (!m_hoveredPin.isNull() && m_hoveredPin != id) {
        ChipButtonState state = m_pins.buttonState(m_hoveredPin);
        state.copyHovered = state.closeHovered = false;
        updateArea(m_pins.setButtonState(m_hoveredPin, state));
    }
    m_hoveredPin = id;
    if (!id.isNull()) {
        ChipButtonState state = m_pins.buttonState(id);
        state.copyHovered = part == MeasureChip::Part::CopyButton;
        state.closeHovered = part == MeasureChip::Part::CloseButton;
        // Only the changed part of the pin repaints, through the rect setButtonState returns.
        updateArea(m_pins.setButtonState(id, state));
    }
}

void ScreenOverlayView::activateChipPart(const QUuid &id, MeasureChip::Part part)
{
    // The pin is looked up by id because indexes shift when pins are removed.
    const auto it = std::find_if(m_pins.pins().begin(), m_pins.pins().end(),
                                 [&](const Pin &pin) { return pin.id == id; });
    if (it == m_pins.pins().end())
        return;
    // The pin is copied because removePin may change the list the iterator points into.
    const Pin pin = *it;
    if (part == MeasureChip::Part::CopyButton) {
        const QString copyText = *PinsLayer::chipFor(pin).copyText;
        m_pasteboard.setText(copyText);
        Announcer::announce(this, tr("Copied %1").arg(copyText));
        setCopied(id, true);
        // Every click schedules its own reset; none cancels another.
        m_scheduler.runAfter(CopyButton::kCopiedMs, this, [this, id] { setCopied(id, false); });
    } else if (part == MeasureChip::Part::CloseButton) {
        // The fade starts before removal, while the pin's layout and button state can still be
        // read.
        fadeOutPin(pin, PinCloseFadeMs);
        m_model.removePin(id);
    }
}

void ScreenOverlayView::setCopied(const QUuid &id, bool copied)
{
    ChipButtonState state = m_pins.buttonState(id);
    state.copied = copied;
    updateArea(m_pins.setButtonState(id, state));
}

void ScreenOverlayView::updateArea(const QRect &area)
{
    // An empty rect means nothing changed and skips the repaint.
    if (!area.isEmpty())
        repaintArea(area);
}

void ScreenOverlayView::repaintArea(const QRegion &area)
{
    // Every repaint goes through here so the request record, the widget and any external surface
    // all see the same area.
    if (area.isEmpty())
        return;
    m_requestedRepaint += area;
    update(area);
    emit repaintRequested(area);
}

QRegion ScreenOverlayView::hintRegion() const
{
    return m_hint.paintBounds(m_model.size().width()).toAlignedRect();
}

QList<PaintedControl> ScreenOverlayView::paintedControls() const
{
    QList<PaintedControl> chips;
    for (int i = 0; i < m_pins.pins().size(); ++i) {
        const MeasureChip chip = PinsLayer::chipFor(m_pins.pins().at(i));
        const MeasureChip::Layout &layout = m_pins.chipLayout(i);
        // The label falls back to the number and unit when the chip has no copy text.
        const QString value = chip.copyText.value_or(chip.number + chip.unit);
        PaintedControl pin{QAccessible::StaticText,
                           tr("Pin %1").arg(value),
                           {},
                           layout.frame.toAlignedRect(),
                           false};
        // Children are added only for buttons the layout actually has, in the order copy, then
        // close.
        if (!layout.copyButton.isEmpty())
            pin.children.append({QAccessible::Button,
                                 tr("Copy %1").arg(value),
                                 {},
                                 layout.copyButton.toAlignedRect()});
        if (!layout.closeButton.isEmpty())
            pin.children.append({QAccessible::Button,
                                 tr("Close pin %1").arg(value),
                                 {},
                                 layout.closeButton.toAlignedRect()});
        chips.append(pin);
    }
    return chips;
}

void ScreenOverlayView::pressPaintedControl(const QList<int> &path)
{
    // The path is a pin index followed by a child index; anything else, including a press on the
    // pin itself, does nothing.
    if (path.size() != 2 || path[0] < 0 || path[0] >= m_pins.pins().size())
        return;
    const int pinIndex = path[0];
    const MeasureChip::Layout &layout = m_pins.chipLayout(pinIndex);
    // The list rebuilds the same children in the same order as paintedControls, so child index 0
    // is the copy button when present and the close button otherwise.
    QList<MeasureChip::Part> parts;
    if (!layout.copyButton.isEmpty())
        parts.append(MeasureChip::Part::CopyButton);
    if (!layout.closeButton.isEmpty())
        parts.append(MeasureChip::Part::CloseButton);
    if (path[1] >= 0 && path[1] < parts.size())
        activateChipPart(m_pins.pins().at(pinIndex).id, parts.at(path[1]));
}
