/*
 * Strokes measuring lines in layered passes. Paths gathers every line and every mark into two
 * shared paths. stroke paints an optional halo, then dark underlays, then the cyan strokes on top.
 * strokeReach tells callers how far those strokes spread past the paths' own bounds.
 */
#include "overlay/MeasureLinePainter.h"

#include "theme/Theme.h"

#include <QPainter>

namespace {

constexpr qreal HaloOpacity = 0.28;
constexpr qreal HaloWidth = 6;
// The underlays are wider than the cyan strokes (4 against 1.5, 3 against 1), so a dark rim shows
// on each side.
constexpr qreal UnderlayOpacity = 0.4;
constexpr qreal LineUnderlayWidth = 4;
constexpr qreal TickUnderlayWidth = 3;
constexpr qreal LineWidth = 1.5;
constexpr qreal TickOpacity = 0.95;
constexpr qreal TickWidth = 1;

void strokePath(QPainter &painter, const QPainterPath &path, const QColor &colour, qreal width)
{
    // Butt ends: a cap or tick is exactly as long as its segment.
    painter.strokePath(path, QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

} // namespace

namespace MeasureLinePainter {

// Each segment starts with moveTo, so segments stay separate subpaths and are never joined to the
// one before.
void Paths::add(const MeasureGeometry::LineMarks &marks)
{
    // A line of no length strokes to nothing with flat ends; leave it out.
    if (marks.line.p1() != marks.line.p2()) {
        lines.moveTo(marks.line.p1());
        lines.lineTo(marks.line.p2());
    }
    for (const QLineF &mark : marks.marks) {
        ticks.moveTo(mark.p1());
        ticks.lineTo(mark.p2());
    }
}

// Geometry only, without stroke width; grow it by strokeReach to cover what is painted.
QRectF Paths::bounds() const
{
    return lines.boundingRect().united(ticks.boundingRect());
}

// Later passes paint over earlier ones, so the order sets what shows on top. save and restore keep
// the antialiasing hint from leaking to the caller.
void stroke(QPainter &painter, const Paths &paths, bool halo)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor shade = Theme::withOpacity(Qt::black, UnderlayOpacity);
    if (halo)
        strokePath(painter, paths.lines, Theme::withOpacity(Theme::cyan(), HaloOpacity), HaloWidth);
    strokePath(painter, paths.lines, shade, LineUnderlayWidth);
    strokePath(painter, paths.ticks, shade, TickUnderlayWidth);
    strokePath(painter, paths.lines, Theme::cyan(), LineWidth);
    strokePath(painter, paths.ticks, Theme::withOpacity(Theme::cyan(), TickOpacity), TickWidth);
    painter.restore();
}

qreal strokeReach(bool halo)
{
    // Half the widest stroke plus one point of slack: 4 with the halo, 3 without.
    return (halo ? HaloWidth : LineUnderlayWidth) / 2 + 1;
}

} // namespace MeasureLinePainter
