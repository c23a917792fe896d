/*
 * Finds colour edges along the row and the column through a point of a screen picture. PixelLine
 * gives indexed access to one row or column of 32-bit pixels and lists the excluded stretches that
 * cross it. scanDown and scanUp walk outward from a pixel until two neighbours differ, while
 * nearestEdge checks every edge inside a window around a fractional position. around and nearby
 * both clamp the point into the picture first, then build one row and one column through it.
 */
#include "overlay/EdgeFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace EdgeFinder {

namespace {

// One row or column of the picture: its pixels by position and the stretches excluded on it.
class PixelLine {
public:
    // Each pixel is read as a 4-byte QRgb. A row advances 4 bytes per step and a column advances
    // one scan line per step, so a column at x = 10 with a 4000-byte stride starts 40 bytes in and
    // steps 4000 bytes.
    PixelLine(const QImage &picture, bool horizontal, int across, const QList<QRect> &excluded)
        : m_base(picture.constBits())
        , m_count(horizontal ? picture.width() : picture.height())
    {
        const qsizetype stride = picture.bytesPerLine();
        m_base += horizontal ? across * stride : across * 4;
        m_step = horizontal ? 4 : stride;
        // Only rectangles covering this row or column matter. Each one keeps just its span along
        // the line, inclusive at both ends.
        for (const QRect &rect : excluded) {
            const bool crosses = horizontal ? rect.top() <= across && across <= rect.bottom()
                                            : rect.left() <= across && across <= rect.right();
            if (crosses)
                m_excluded.append(horizontal ? std::pair(rect.left(), rect.right())
                                             : std::pair(rect.top(), rect.bottom()));
        }
    }

    int count() const { return m_count; }
    QRgb at(int i) const { return *reinterpret_cast<const QRgb *>(m_base + i * m_step); }
    // The excluded stretch holding i, as [first, last]; none when i is not excluded.
    std::optional<std::pair<int, int>> excludedAt(int i) const
    {
        for (const auto &stretch : m_excluded) {
            if (stretch.first <= i && i <= stretch.second)
                return stretch;
        }
        return std::nullopt;
    }

private:
    const uchar *m_base;
    qsizetype m_step = 4;
    int m_count;
    QList<std::pair<int, int>> m_excluded;
};

// From pixel `from` towards lower positions: the first edge, else 0.
int scanDown(const PixelLine &line, int from, int tolerance)
{
    QRgb previous = line.at(from);
    for (int i = from - 1; i >= 0; --i) {
        if (const auto stretch = line.excludedAt(i)) {
            // The loop's --i then lands just before the stretch, so the whole stretch is skipped.
            // `previous` stays the last pixel seen before it, so the colours on the two sides of
            // an exclusion are compared directly.
            i = stretch->first;
            continue;
        }
        const QRgb colour = line.at(i);
        // The edge lies between i and i + 1 and is named by the higher pixel. Scanning down from
        // 160 with a change between 149 and 150 returns 150.
        if (differ(colour, previous, tolerance))
            return i + 1;
        previous = colour;
    }
    return 0;
}

// From pixel `from` towards higher positions: the first edge, else the line's length.
int scanUp(const PixelLine &line, int from, int tolerance)
{
    QRgb previous = line.at(from);
    for (int i = from + 1; i < line.count(); ++i) {
        if (const auto stretch = line.excludedAt(i)) {
            // The loop's ++i then lands just after the stretch, which skips it whole.
            i = stretch->second;
            continue;
        }
        const QRgb colour = line.at(i);
        // Here i is already the higher pixel of the differing pair, so it is the edge position
        // itself.
        if (differ(colour, previous, tolerance))
            return i;
        previous = colour;
    }
    return line.count();
}

// The edge nearest to `position` within `distance`, on one line.
std::optional<int> nearestEdge(const PixelLine &line, qreal position, int tolerance, int distance)
{
    // Edge e compares pixels e - 1 and e, so positions run from 1 to count - 1. For position 10.5
    // and distance 4 the window is 6 to 15.
    const int first = std::max(1, int(std::floor(position - distance)));
    const int last = std::min(line.count() - 1, int(std::ceil(position + distance)));
    std::optional<int> best;
    // Starts just above `distance`, so an edge exactly `distance` away still qualifies.
    qreal bestDistance = distance + 0.001;
    for (int edge = first; edge <= last; ++edge) {
        // An edge touching an excluded pixel on either side is ignored.
        if (line.excludedAt(edge - 1) || line.excludedAt(edge) ||
            !differ(line.at(edge - 1), line.at(edge), tolerance))
            continue;
        const qreal away = std::abs(edge - position);
        // Strictly closer: on a tie the lower edge stays.
        if (away < bestDistance) {
            best = edge;
            bestDistance = away;
        }
    }
    return best;
}

QPoint clamped(const QImage &picture, QPoint point)
{
    return {std::clamp(point.x(), 0, picture.width() - 1),
            std::clamp(point.y(), 0, picture.height() - 1)};
}

} // namespace

// The channels are compared separately by absolute difference, and alpha is not compared.
bool differ(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
           std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

Edges around(const QImage &picture, QPoint from, int tolerance, const QList<QRect> &excluded)
{
    // A null picture yields an all-zero Edges.
    if (picture.isNull())
        return {};
    const QPoint p = clamped(picture, from);
    const PixelLine row(picture, true, p.y(), excluded);
    const PixelLine column(picture, false, p.x(), excluded);
    // The order left, right, top, bottom matches the fields of Edges.
    return {scanDown(row, p.x(), tolerance), scanUp(row, p.x(), tolerance),
            scanDown(column, p.y(), tolerance), scanUp(column, p.y(), tolerance)};
}

Snap nearby(const QImage &picture, QPointF from, int tolerance, int distance,
            const QList<QRect> &excluded)
{
    if (picture.isNull())
        return {};
    // Flooring picks the pixel under the position (10.9 gives 10). The unrounded position still
    // goes to nearestEdge for the distances.
    const QPoint pixel =
        clamped(picture, QPoint(int(std::floor(from.x())), int(std::floor(from.y()))));
    const PixelLine row(picture, true, pixel.y(), excluded);
    const PixelLine column(picture, false, pixel.x(), excluded);
    return {nearestEdge(row, from.x(), tolerance, distance),
            nearestEdge(column, from.y(), tolerance, distance)};
}

} // namespace EdgeFinder
