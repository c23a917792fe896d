/*
 * Keeps the pins of one screen with a chip layout per pin, the region they paint and each pin's
 * button state, and paints them from a cached image. setPins rebuilds layouts and region and marks
 * the cache stale; paint re-renders the cache lazily at the target's device pixel ratio and copies
 * only the exposed part of the region; setButtonState redraws just the changed chip into a valid
 * cache and returns the area to repaint. hit and chipLayout index m_layouts in step with m_pins,
 * which setPins keeps aligned.
 */
#include "overlay/PinsLayer.h"

#include "overlay/MeasureGeometry.h"
#include "overlay/MeasureLinePainter.h"
#include "overlay/ShapeMarks.h"

#include <QPainter>
#include <cmath>

namespace {

// One pixel of margin beyond the aligned rect for antialiasing: (10.5, 10.5, 20×20) aligns to (10,
// 10, 21×21) and grows to (9, 9, 23×23).
QRect outward(const QRectF &rect)
{
    return rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void addMarks(MeasureLinePainter::Paths &paths, const Pin &pin)
{
    // Height is checked first, so a pin with a height is a box even if it also has an angle; with
    // neither it is an axis-locked line.
    const MeasureTool shape = pin.height  ? MeasureTool::Box
                              : pin.angle ? MeasureTool::Free
                                          : MeasureTool::Line;
    for (const MeasureGeometry::LineMarks &marks :
         ShapeMarks::of(shape, pin.start, pin.end, pin.axis, pin.tickStep))
        paths.add(marks);
}

// The line with its caps, ticks and halo.
QRectF lineBounds(const Pin &pin)
{
    // Half a cap reaches out on each side of the line, plus what the halo stroke adds.
    const qreal reach = MeasureGeometry::CapLength / 2 + MeasureLinePainter::strokeReach(true);
    return QRectF(pin.start, pin.end).normalized().adjusted(-reach, -reach, reach, reach);
}

} // namespace

bool PinsLayer::setPins(const QList<Pin> &pins, QSizeF bounds)
{
    // Nothing changed: the cache and the button states stay as they are.
    if (pins == m_pins && bounds == m_bounds)
        return false;
    m_pins = pins;
    m_bounds = bounds;
    m_layouts.clear();
    m_region = QRegion();
    QHash<QUuid, ChipButtonState> states;
    for (const Pin &pin : m_pins) {
        m_layouts.append(chipLayoutFor(pin, bounds));
        m_region += outward(pinBounds(pin, m_layouts.last()));
        // Only ids still present carry their state over.
        if (m_buttonStates.contains(pin.id))
            states.insert(pin.id, m_buttonStates.value(pin.id));
    }
    // Closed pins leave no button state behind.
    m_buttonStates = states;
    m_cacheStale = true;
    return true;
}

MeasureChip PinsLayer::chipFor(const Pin &pin)
{
    MeasureChip chip;
    chip.axis = pin.axis;
    const LengthText shown = pin.shown();
    chip.number = shown.number;
    chip.unit = shown.unit;
    chip.copyText = shown.text();
    chip.lightweight = true;
    chip.closable = true;
    return chip;
}

MeasureChip::Layout PinsLayer::chipLayoutFor(const Pin &pin, QSizeF bounds)
{
    const QRectF frame = pin.chipFrame(bounds);
    return chipFor(pin).layout(frame.center(), frame.width());
}

PinsLayer::Hit PinsLayer::hit(QPointF point) const
{
    // Last to first, since later chips are drawn on top; the first part hit wins.
    for (int i = int(m_pins.size()) - 1; i >= 0; --i) {
        const MeasureChip::Part part = chipFor(m_pins[i]).hit(m_layouts[i], point);
        if (part != MeasureChip::Part::None)
            return {i, part};
    }
    return {};
}

QRect PinsLayer::setButtonState(const QUuid &id, ChipButtonState state)
{
    // A missing id reads as the default state, so resetting one that holds none returns an empty
    // area.
    if (m_buttonStates.value(id) == state)
        return {};
    for (int i = 0; i < m_pins.size(); ++i) {
        if (m_pins[i].id != id)
            continue;
        // Default states are removed rather than stored, so the hash holds only non-default
        // entries.
        if (state == ChipButtonState{})
            m_buttonStates.remove(id);
        else
            m_buttonStates.insert(id, state);
        const QRect area = outward(chipFor(m_pins[i]).paintBounds(m_layouts[i]));
        // With a stale or missing cache nothing is drawn now; the next paint renders it whole, and
        // the area is still returned.
        if (!m_cacheStale && !m_cache.isNull()) {
            // Redraw just this chip's surroundings in the image, with everything that overlaps.
            QPainter painter(&m_cache);
            painter.setClipRect(area);
            // Source mode clears the pixels to transparent, which SourceOver with a transparent
            // fill would not; everything overlapping is then redrawn, clipped to the area.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(area, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            renderInto(painter, area);
        }
        return area;
    }
    return {};
}

QRectF PinsLayer::pinBounds(const Pin &pin, const MeasureChip::Layout &layout)
{
    return lineBounds(pin).united(chipFor(pin).paintBounds(layout));
}

void PinsLayer::paint(QPainter &painter, const QRegion &exposed, qreal devicePixelRatio,
                      qreal opacity)
{
    if (m_pins.isEmpty() || opacity <= 0)
        return;
    const QRegion area = exposed.intersected(m_region);
    if (area.isEmpty())
        return;
    if (m_cacheStale || m_cache.isNull() || m_cache.devicePixelRatio() != devicePixelRatio)
        renderCache(devicePixelRatio);
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    for (const QRect &rect : area) {
        // The source rect is in device pixels: at ratio 2, logical (10, 20, 30×40) reads pixels
        // (20, 40, 60×80).
        const QRectF source(rect.x() * devicePixelRatio, rect.y() * devicePixelRatio,
                            rect.width() * devicePixelRatio, rect.height() * devicePixelRatio);
        painter.drawImage(QRectF(rect), m_cache, source);
    }
    painter.restore();
}

void PinsLayer::paintPin(QPainter &painter, const Pin &pin, const MeasureChip::Layout &layout,
                         ChipButtonState state)
{
    MeasureLinePainter::Paths paths;
    addMarks(paths, pin);
    MeasureLinePainter::stroke(painter, paths, true);
    chipFor(pin).paint(painter, layout, state);
}

void PinsLayer::releaseCache()
{
    m_cache = QImage();
    m_cacheStale = true;
}

void PinsLayer::renderCache(qreal devicePixelRatio)
{
    // Rounded up so a partial pixel at the edge still fits: 1366 points at 1.25 gives 1707.5, so
    // 1708.
    const QSize size(int(std::ceil(m_bounds.width() * devicePixelRatio)),
                     int(std::ceil(m_bounds.height() * devicePixelRatio)));
    if (m_cache.size() != size)
        m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_cache.setDevicePixelRatio(devicePixelRatio);
    m_cache.fill(Qt::transparent);
    QPainter painter(&m_cache);
    renderInto(painter, QRectF(QPointF(0, 0), m_bounds));
    m_cacheStale = false;
}

void PinsLayer::renderInto(QPainter &painter, const QRectF &area) const
{
    // All lines first, on one surface, then the chips in order (later ones on top).
    MeasureLinePainter::Paths paths;
    for (const Pin &pin : m_pins) {
        if (lineBounds(pin).intersects(area))
            addMarks(paths, pin);
    }
    // All lines are stroked before any chip, so no chip is crossed by another pin's line.
    MeasureLinePainter::stroke(painter, paths, true);
    for (int i = 0; i < m_pins.size(); ++i) {
        const MeasureChip chip = chipFor(m_pins[i]);
        if (chip.paintBounds(m_layouts[i]).intersects(area))
            chip.paint(painter, m_layouts[i], m_buttonStates.value(m_pins[i].id));
    }
}
