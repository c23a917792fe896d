#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

// Finds edges in a picture of the screen, in device pixels. An edge lies between two
// neighbouring pixels whose colours differ by more than the tolerance in some channel; a slow
// gradient changes little from one pixel to the next and so is no edge. An edge's position is
// the line between the two pixels: the coordinate of the second one in the direction of the
// scan's growing coordinates (between pixels 149 and 150 it is 150). Excluded rectangles (the
// program's own drawings in the picture) are stepped over as if they were not there.
namespace EdgeFinder {

constexpr int DefaultTolerance = 30;
// How far an end looks for an edge to snap to.
constexpr int SnapDistance = 4;

// The edges nearest to a pixel in the four directions; a direction without one ends at the
// picture's border (0, or the width or height).
struct Edges {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend bool operator==(const Edges &, const Edges &) = default;
};

// `from` must lie in the picture (it is clamped into it otherwise).
Edges around(const QImage &picture, QPoint from, int tolerance, const QList<QRect> &excluded = {});

// The edge positions nearest to `from` (a position in device pixels, fractions allowed) within
// `distance` along x and along y, each on its own; none where no edge is that close.
struct Snap {
    std::optional<int> x;
    std::optional<int> y;
};
Snap nearby(const QImage &picture, QPointF from, int tolerance, int distance = SnapDistance,
            const QList<QRect> &excluded = {});

// Whether two colours differ by more than the tolerance in red, green or blue.
bool differ(QRgb a, QRgb b, int tolerance);

} // namespace EdgeFinder
