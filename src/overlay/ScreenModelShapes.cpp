// The screen model's edge tools and shapes: the picture of the screen, Spacing, Box, Free and
// snapping to edges. The axis-locked line lives in ScreenModel.cpp.
#include "overlay/EdgeFinder.h"
#include "overlay/Rounding.h"
#include "overlay/ScreenModel.h"
#include "store/Settings.h"
#include "store/WorldLength.h"

#include <QtMath>
#include <cmath>

namespace {

constexpr qreal TickEveryUnits = 10;

// Local points to device pixels, grown to whole pixels: (1.2, 0, 2, 1) at a scale of 2 is (2.4, 0,
// 4, 2), aligned to x 2 through 7, width 5, height 2.
QRect devicePixels(const QRectF &local, qreal scale)
{
    return QRectF(local.topLeft() * scale, local.size() * scale).toAlignedRect();
}

} // namespace

void ScreenModel::setPicture(ScreenPicture picture, const QList<QRectF> &excluded)
{
    // Other formats are converted so the picture read by the edge tools is always one of these two
    // 32-bit formats; a null image is left as it is.
    if (!picture.image.isNull() && picture.image.format() != QImage::Format_RGB32 &&
        picture.image.format() != QImage::Format_ARGB32)
        picture.image = picture.image.convertToFormat(QImage::Format_RGB32);
    emit changed();
    m_picture = std::move(picture);
    m_pictureExcluded.clear();
    // Excluded areas are scaled by the picture's own scale, the one the edge tools read with, not
    // the model's scale.
    for (const QRectF &rect : excluded)
        m_pictureExcluded.append(devicePixels(rect, m_picture.scale));
    emit pictureChanged();
    updateSpacing();
}

void ScreenModel::dropPicture()
{
    // Nothing held and no problem recorded: no signals.
    if (m_picture.image.isNull() && m_picture.problem.isEmpty())
        return;
    emit changed();
    m_picture = {};
    m_pictureExcluded.clear();
    emit pictureChanged();
    updateSpacing();
}

std::optional<SpacingGaps> ScreenModel::spacingAt(QPointF point) const
{
    if (!hasPicture())
        return std::nullopt;
    const qreal scale = m_picture.scale;
    // Flooring picks the device pixel that contains the point: (3.7, 1.2) at a scale of 2 is pixel
    // (7, 2).
    const QPoint pixel(int(std::floor(point.x() * scale)), int(std::floor(point.y() * scale)));
    const EdgeFinder::Edges edges =
        EdgeFinder::around(m_picture.image, pixel, m_settings.edgeTolerance(), m_pictureExcluded);
    SpacingGaps gaps;
    gaps.at = point;
    // The edges are in device pixels and go back to local points through the picture's scale.
    gaps.span =
        QRectF(QPointF(edges.left, edges.top) / scale, QPointF(edges.right, edges.bottom) / scale);
    const bool pixels = m_settings.physicalPixels();
    const QString unit = pixels ? QStringLiteral("px") : QStringLiteral("pt");
    // The counts use pixelFactor, so the span is counted in the same unit as the drags.
    gaps.horizontal = Rounding::toInteger(gaps.span.width() * pixelFactor());
    gaps.vertical = Rounding::toInteger(gaps.span.height() * pixelFactor());
    // Each side reads in the unit of the world when WorldLength has one, else as a count in px or
    // pt.
    const auto text = [&](qreal points, qint64 count) {
        const std::optional<RealLength> length = WorldLength::ofDrag(points, m_screen, m_settings);
        return length ? LengthText::of(*length) : LengthText::ofCount(count, unit);
    };
    gaps.horizontalText = text(gaps.span.width(), gaps.horizontal);
    gaps.verticalText = text(gaps.span.height(), gaps.vertical);
    return gaps;
}

QPointF ScreenModel::snapToEdges(QPointF point) const
{
    if (!m_settings.snapToEdges() || !hasPicture())
        return point;
    const qreal scale = m_picture.scale;
    const EdgeFinder::Snap snap =
        EdgeFinder::nearby(m_picture.image, point * scale, m_settings.edgeTolerance(),
                           EdgeFinder::SnapDistance, m_pictureExcluded);
    // Each axis snaps on its own; an axis without a nearby edge keeps its coordinate.
    return {snap.x ? *snap.x / scale : point.x(), snap.y ? *snap.y / scale : point.y()};
}

void ScreenModel::updateSpacing()
{
    const bool spacingTool = m_settings.measureTool() == MeasureTool::Spacing;
    // Gaps exist only while Spacing is chosen and a hover point is shown; otherwise they are
    // cleared.
    setSpacing(spacingTool && m_hover ? spacingAt(*m_hover) : std::nullopt);
}

void ScreenModel::setSpacing(std::optional<SpacingGaps> spacing)
{
    if (spacing == m_spacing)
        return;
    emit changed();
    m_spacing = std::move(spacing);
    emit spacingChanged(m_spacing);
}

qint64 ScreenModel::boxHeight(const ActiveDrag &drag) const
{
    if (!drag.axis)
        return 0;
    // At a factor of 2, a box 7.3 points tall counts 14.6, rounded to 15.
    return Rounding::toInteger(std::abs(drag.current.y() - drag.origin.y()) * pixelFactor());
}

std::optional<RealLength> ScreenModel::boxHeightLength(const ActiveDrag &drag) const
{
    if (drag.tool != MeasureTool::Box || !drag.axis)
        return std::nullopt;
    return WorldLength::ofDrag(std::abs(drag.current.y() - drag.origin.y()), m_screen, m_settings);
}

double ScreenModel::freeAngle(const ActiveDrag &drag)
{
    // A drag of (10, -10) goes up and right on screen, giving atan2(10, 10) = 45 degrees; if
    // normalizedAngle gives none, the result is 0.
    const QPointF delta = drag.current - drag.origin;
    // y grows downward on screen; counter-clockwise is upward.
    return Measurement::normalizedAngle(qRadiansToDegrees(std::atan2(-delta.y(), delta.x())))
        .value_or(0);
}

void ScreenModel::endShapeDrag(const ActiveDrag &drag)
{
    if (drag.tool == MeasureTool::Spacing) {
        pinSpacing(drag.origin);
        return;
    }
    // Box and Free need a decided axis for any value.
    const qint64 v = drag.axis ? value(drag) : 0;
    const qint64 height = drag.tool == MeasureTool::Box ? boxHeight(drag) : 0;
    // A box must count at least one unit both ways; a flat box keeps nothing.
    if (v <= 0 || (drag.tool == MeasureTool::Box && height <= 0))
        return;
    const bool pixels = m_settings.physicalPixels();

    Measurement measurement = newMeasurement(*drag.axis, v);
    const std::optional<RealLength> length = realLength(drag);
    if (length && length->value > 0)
        measurement.length = length;
    if (drag.tool == MeasureTool::Box) {
        // A box is always recorded on the horizontal axis, whichever axis the drag decided.
        measurement.axis = Axis::Horizontal;
        measurement.height = height;
        const std::optional<RealLength> side = boxHeightLength(drag);
        // World lengths are kept only as a pair; otherwise both sides fall back to counts,
        // matching what shownLength showed.
        if (measurement.length && side && side->value > 0)
            measurement.heightLength = side;
        else
            measurement.length.reset();
    } else {
        measurement.angle = freeAngle(drag);
    }

    Pin pin;
    pin.start = drag.origin;
    // Unlike a line, the pin ends at the unprojected current point.
    pin.end = drag.current;
    pin.axis = measurement.axis;
    pin.tickStep = pixels ? TickEveryUnits / m_scale : TickEveryUnits;
    keep(measurement, pin);
}

void ScreenModel::pinSpacing(QPointF point)
{
    const std::optional<SpacingGaps> gaps = spacingAt(point);
    if (!gaps)
        return;
    const bool pixels = m_settings.physicalPixels();
    const QRectF span = gaps->span;
    // Each side spans its gap through the clicked point: horizontally from left to right at its y,
    // vertically from top to bottom at its x.
    const struct {
        Axis axis;
        qint64 value;
        qreal points;
        QPointF start, end;
    } sides[] = {
        {Axis::Horizontal,
         gaps->horizontal,
         span.width(),
         {span.left(), point.y()},
         {span.right(), point.y()}},
        {Axis::Vertical,
         gaps->vertical,
         span.height(),
         {point.x(), span.top()},
         {point.x(), span.bottom()}},
    };
    for (const auto &side : sides) {
        // A side counting 0 is skipped, so a click leaves two, one or no pins, each with its own
        // measurement and id.
        if (side.value <= 0)
            continue;
        Measurement measurement = newMeasurement(side.axis, side.value);
        // The world length comes from the side's span in points, not from the rounded count.
        const std::optional<RealLength> length =
            WorldLength::ofDrag(side.points, m_screen, m_settings);
        if (length && length->value > 0)
            measurement.length = length;
        Pin pin;
        pin.start = side.start;
        pin.end = side.end;
        pin.axis = side.axis;
        pin.tickStep = pixels ? TickEveryUnits / m_scale : TickEveryUnits;
        keep(measurement, pin);
    }
}
