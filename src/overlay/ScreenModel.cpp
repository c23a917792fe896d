/*
 * Holds one screen's measuring state and turns drag gestures into kept measurements and pins.
 * dragChanged clamps, snaps and rounds each gesture point into an ActiveDrag, decides its axis and
 * stores it. dragEnded turns a line drag into a Measurement for the history store and a Pin on
 * screen through newMeasurement and keep, and hands the other tools to endShapeDrag. Every setter
 * emits changed, stores, then emits its own signal, and does nothing for an equal value. Pins keep
 * a parallel list of click regions, and fades run through the scheduler with the model as context.
 */
#include "overlay/ScreenModel.h"

#include "overlay/HistoryPanelPresenter.h"
#include "overlay/MeasurementObserver.h"
#include "overlay/Rounding.h"
#include "platform/Scheduler.h"
#include "store/HistoryStore.h"
#include "store/Settings.h"
#include "store/WorldLength.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal TickEveryUnits = 10;
const QString PointsUnit = QStringLiteral("pt");
const QString PixelsUnit = QStringLiteral("px");

// A scale the desktop could report for a broken screen would make the grid divide by zero.
qreal usableScale(qreal scale)
{
    // NaN, infinity, zero or a negative scale all become 1.0, so the grid and pixel counts always
    // divide by a positive finite number.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}
} // namespace

ScreenModel::ScreenModel(const ScreenInfo &screen, HistoryStore &history, Settings &settings,
                         Scheduler &scheduler, HistoryPanelPresenter *historyPanel,
                         MeasurementObserver *observer, QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_scale(usableScale(screen.devicePixelRatio))
    , m_size(screen.geometry.size())
    , m_history(history)
    , m_settings(settings)
    , m_scheduler(scheduler)
    , m_historyPanel(historyPanel)
    , m_observer(observer)
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    // Written back so the screen info handed to WorldLength agrees with the scale used here.
    m_screen.devicePixelRatio = m_scale;
    // The spacing gaps depend on the tool, the edge tolerance and the counted unit, so each of
    // these recomputes them.
    connect(&m_settings, &Settings::measureToolChanged, this, [this] { updateSpacing(); });
    connect(&m_settings, &Settings::edgeToleranceChanged, this, [this] { updateSpacing(); });
    connect(&m_settings, &Settings::physicalPixelsChanged, this, [this] { updateSpacing(); });
}

void ScreenModel::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

void ScreenModel::setHover(std::optional<QPointF> hover)
{
    if (hover == m_hover)
        return;
    emit changed();
    m_hover = hover;
    emit hoverChanged(m_hover);
    // Spacing follows the hover point, so it is recomputed after the new point is stored.
    updateSpacing();
}

void ScreenModel::setMeasuring(bool measuring)
{
    if (measuring == m_measuring)
        return;
    emit changed();
    m_measuring = measuring;
    emit measuringChanged(m_measuring);
}

void ScreenModel::setSnapped(bool snapped)
{
    if (snapped == m_snapped)
        return;
    emit changed();
    m_snapped = snapped;
    emit snappedChanged(m_snapped);
}

qreal ScreenModel::pixelFactor() const
{
    // With a scale of 2 and physical pixels on, a 15.3 pt length counts 30.6, rounded to 31 px;
    // with points it counts 15.
    return m_settings.physicalPixels() ? m_scale : 1.0;
}

QPointF ScreenModel::roundToGrid(QPointF point) const
{
    // With a factor of 2, (10.3, 4.74) becomes (10.5, 4.5): 20.6 rounds to 21 and 9.48 to 9, each
    // then halved.
    return Rounding::toGrid(point, pixelFactor());
}

qreal ScreenModel::rawLength(const ActiveDrag &drag) const
{
    // Without an axis every tool measures 0, so a drag still under the axis threshold keeps
    // nothing.
    if (!drag.axis)
        return 0;
    const QPointF delta = drag.current - drag.origin;
    if (drag.tool == MeasureTool::Free)
        return std::hypot(delta.x(), delta.y());
    // A box's main value is its width; its height is counted apart by boxHeight.
    if (drag.tool == MeasureTool::Box)
        return std::abs(delta.x());
    // A line counts only along its axis: from (0, 0) to (30, 4) on the horizontal axis it is 30.
    return *drag.axis == Axis::Horizontal ? std::abs(delta.x()) : std::abs(delta.y());
}

qint64 ScreenModel::value(const ActiveDrag &drag) const
{
    return Rounding::toInteger(rawLength(drag) * pixelFactor());
}

std::optional<RealLength> ScreenModel::realLength(const ActiveDrag &drag) const
{
    if (!drag.axis)
        return std::nullopt;
    // Read at the moment of asking: a calibration or a new scale applies to the next drag.
    return WorldLength::ofDrag(rawLength(drag), m_screen, m_settings);
}

LengthText ScreenModel::shownLength(const ActiveDrag &drag) const
{
    const QString unit = m_settings.physicalPixels() ? PixelsUnit : PointsUnit;
    const std::optional<RealLength> length = realLength(drag);
    const std::optional<RealLength> height = boxHeightLength(drag);
    // A box reads in world units only when both width and height have one, so the main and side
    // texts never mix world units with counts.
    const bool real = length && (drag.tool != MeasureTool::Box || height);
    const LengthText main = real ? LengthText::of(*length) : LengthText::ofCount(value(drag), unit);
    std::optional<LengthText> side;
    if (drag.tool == MeasureTool::Box && drag.axis)
        side = real ? LengthText::of(*height) : LengthText::ofCount(boxHeight(drag), unit);
    std::optional<double> angle;
    if (drag.tool == MeasureTool::Free && drag.axis)
        angle = freeAngle(drag);
    return LengthText::withShape(main, side, angle);
}

QPointF ScreenModel::clampToScreen(QPointF point) const
{
    // The bounds are inclusive, so a point on the far edge stays as it is.
    return {std::clamp(point.x(), 0.0, m_size.width()),
            std::clamp(point.y(), 0.0, m_size.height())};
}

std::optional<Axis> ScreenModel::decideAxis(const ActiveDrag &drag) const
{
    const qreal dx = std::abs(drag.current.x() - drag.origin.x());
    const qreal dy = std::abs(drag.current.y() - drag.origin.y());
    // Undecided, or any tool other than a locked line: for example dx 2 and dy 1 stays undecided
    // under the threshold of 3, while dx 5 and dy 5 picks Horizontal on the tie.
    if (!drag.axis || drag.tool != MeasureTool::Line) {
        if (!drag.axis && std::max(dx, dy) < AxisThreshold)
            return std::nullopt;
        // Only a line is locked to its axis; the others name the longer side.
        return dx >= dy ? Axis::Horizontal : Axis::Vertical;
    }
    // Hysteresis: a slightly crooked drag keeps the axis it started with.
    if (*drag.axis == Axis::Horizontal)
        return dy > dx + AxisHysteresis ? Axis::Vertical : Axis::Horizontal;
    // For a vertical line, dx 20 against dy 10 keeps Vertical (20 is not above 24), while dx 30
    // switches to Horizontal.
    return dx > dy + AxisHysteresis ? Axis::Horizontal : Axis::Vertical;
}

void ScreenModel::dragChanged(QPointF start, QPointF location)
{
    ActiveDrag next;
    // The tool is fixed when the drag starts; a setting changed mid-drag applies to the next drag.
    next.tool = m_drag ? m_drag->tool : m_settings.measureTool();
    // Edges catch both ends of a drag; earlier pins only its origin.
    next.current = roundToGrid(snapToEdges(clampToScreen(location)));
    if (m_drag) {
        next.origin = m_drag->origin;
        next.axis = m_drag->axis;
    } else {
        // The origin snaps once per drag; the moving end never does.
        const QPointF origin = roundToGrid(clampToScreen(start));
        // A pin end within reach wins; only when the rounded start is left unchanged do edges get
        // a turn, then the result is rounded again.
        next.origin = snapToPins(origin);
        if (next.origin == origin)
            next.origin = roundToGrid(snapToEdges(clampToScreen(start)));
    }
    if (next.tool == MeasureTool::Spacing) {
        // A click: nothing is drawn while the button is down; the release pins the gaps.
        next.current = next.origin = roundToGrid(clampToScreen(start));
        setDrag(next);
        return;
    }
    next.axis = decideAxis(next);
    setDrag(next);
    // Other tools hide the hover marks during the drag, which also clears the spacing gaps.
    setHover(std::nullopt);
}

void ScreenModel::setDrag(std::optional<ActiveDrag> drag)
{
    if (drag == m_drag)
        return;
    emit changed();
    m_drag = drag;
    emit activeDragChanged(m_drag);
}

QPointF ScreenModel::snapToPins(QPointF point) const
{
    if (!m_settings.snapToPrevious() || m_settings.pinsHidden())
        return point;
    QPointF best = point;
    // Starting at SnapDistance means an end exactly 10 points away is not taken; pins are tried in
    // order, each start before its end.
    qreal bestDistance = SnapDistance;
    for (const Pin &pin : m_pins) {
        for (const QPointF &end : {pin.start, pin.end}) {
            const qreal distance = QLineF(point, end).length();
            // Strictly closer: on a tie the earlier candidate stays.
            if (distance < bestDistance) {
                best = end;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void ScreenModel::dragEnded()
{
    // Copied before setDrag clears it; with no drag at all, v stays 0 and only the clearing runs.
    const std::optional<ActiveDrag> drag = m_drag;
    if (drag && drag->tool != MeasureTool::Line) {
        endShapeDrag(*drag);
        setDrag(std::nullopt);
        return;
    }
    // The value must round to at least one unit: a 0.4 pt line counts 0 and keeps nothing.
    const qint64 v = drag && drag->axis ? value(*drag) : 0;
    if (v > 0) {
        const bool pixels = m_settings.physicalPixels();
        const Axis axis = *drag->axis;
        Measurement measurement = newMeasurement(axis, v);
        // A length too small to keep (a custom scale of almost nothing) is left out.
        const std::optional<RealLength> length = realLength(*drag);
        if (length && length->value > 0)
            measurement.length = length;

        Pin pin;
        pin.start = drag->origin;
        // The end is projected onto the axis through the origin.
        pin.end = axis == Axis::Vertical ? QPointF(drag->origin.x(), drag->current.y())
                                         : QPointF(drag->current.x(), drag->origin.y());
        pin.axis = axis;
        // Ticks every 10 counted units, in points: with pixels counted at a scale of 2, every 5
        // points.
        pin.tickStep = pixels ? TickEveryUnits / m_scale : TickEveryUnits;
        keep(measurement, pin);
    }
    setDrag(std::nullopt);
}

Measurement ScreenModel::newMeasurement(Axis axis, qint64 value) const
{
    Measurement measurement;
    measurement.id = QUuid::createUuid();
    measurement.date = m_now();
    measurement.axis = axis;
    measurement.value = value;
    measurement.unit = m_settings.physicalPixels() ? PixelsUnit : PointsUnit;
    return measurement;
}

void ScreenModel::keep(Measurement measurement, Pin pin)
{
    // Pins are shown again so the new one is seen.
    m_history.add(measurement);
    m_settings.setPinsHidden(false);

    // The pin shares the measurement's id, which fades and removal look up, and copies the fields
    // it draws.
    pin.id = measurement.id;
    pin.value = measurement.value;
    pin.unit = measurement.displayUnit();
    pin.length = measurement.length;
    pin.height = measurement.height;
    pin.heightLength = measurement.heightLength;
    pin.angle = measurement.angle;
    appendPin(pin);

    // The panel reopens on each measurement unless the user dismissed it.
    if (m_historyPanel && !m_historyPanel->dismissedByUser())
        m_historyPanel->show();
    if (m_observer)
        m_observer->measurementFinished();
    if (m_settings.pinBehavior() == PinBehavior::Fade)
        scheduleFade(pin.id);
}

void ScreenModel::appendPin(const Pin &pin)
{
    emit changed();
    // Appending before rebuilding keeps m_chipRegions parallel to m_pins.
    m_pins.append(pin);
    updateChipRegions();
    emit pinsChanged(m_pins);
}

void ScreenModel::scheduleFade(const QUuid &id)
{
    // The model is the step's context: a model that is gone by then fades nothing.
    m_scheduler.runAfter(PinFadeDelayMs, this, [this, id] { fadeFired(id); });
}

void ScreenModel::fadeFired(const QUuid &id)
{
    // The behaviour may have been switched to Stay meanwhile.
    if (m_settings.pinBehavior() != PinBehavior::Fade)
        return;
    const auto it = std::find_if(m_pins.cbegin(), m_pins.cend(),
                                 [&id](const Pin &pin) { return pin.id == id; });
    // The pin may already be gone, removed by hand or by an earlier fade job for the same id.
    if (it == m_pins.cend())
        return;
    // Emitted while the pin is still in the list, so the view gets it before pinsChanged drops it.
    emit pinFading(*it);
    removePin(id);
}

void ScreenModel::scheduleFadeForAllPins()
{
    // A pin with a fade already pending gets a second job; whichever fires later finds it gone.
    for (const Pin &pin : std::as_const(m_pins))
        scheduleFade(pin.id);
}

void ScreenModel::removePin(const QUuid &id)
{
    // Checked first so an unknown id emits no signals.
    const bool present =
        std::any_of(m_pins.cbegin(), m_pins.cend(), [&id](const Pin &pin) { return pin.id == id; });
    if (!present)
        return;
    emit changed();
    m_pins.removeIf([&id](const Pin &pin) { return pin.id == id; });
    updateChipRegions();
    emit pinsChanged(m_pins);
}

QList<QRectF> ScreenModel::interactiveRects() const
{
    // The regions stay up to date while hidden; only the answer is empty.
    return m_settings.pinsHidden() ? QList<QRectF>() : m_chipRegions;
}

bool ScreenModel::isInteractiveAt(QPointF point) const
{
    if (m_settings.pinsHidden())
        return false;
    return std::any_of(m_chipRegions.cbegin(), m_chipRegions.cend(),
                       [&point](const QRectF &region) { return region.contains(point); });
}

void ScreenModel::updateChipRegions()
{
    // The poll asks 60 times a second; pins and the screen size change far less often.
    const QMarginsF margins(InteractiveMargin, InteractiveMargin, InteractiveMargin,
                            InteractiveMargin);
    // Rebuilt whole on every pin change and sized to the pin count.
    m_chipRegions.clear();
    m_chipRegions.reserve(m_pins.size());
    for (const Pin &pin : std::as_const(m_pins))
        m_chipRegions.append(pin.chipFrame(m_size) + margins);
}
