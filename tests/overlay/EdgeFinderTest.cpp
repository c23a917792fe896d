/*
 * Checks EdgeFinder on small built pictures. around() grows a rectangle from a point along its row
 * and column until neighbouring pixels differ by more than a tolerance, and it steps over any
 * rectangles it is given. It reports left and top as the first pixel inside, and right and bottom
 * as one past the last. nearby() snaps a point to an edge a few pixels away. columns() and
 * gradient() build the pictures, and each table runs its cases under SCOPED_TRACE so that a
 * failure names its case.
 */
#include "overlay/EdgeFinder.h"

#include <QPainter>
#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr QRgb White = 0xffffffff;
constexpr QRgb Black = 0xff000000;

// A picture described one column per character, the same in every row: '.' white, '#' black,
// a digit d a grey of d * 25, a lower-case letter a grey of 200 + (letter - 'a') * 5.
QImage columns(const char *pattern, int height = 5)
{
    // The picture is exactly as wide as the pattern, one column per character.
    const int width = int(std::strlen(pattern));
    QImage image(width, height, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        const char c = pattern[x];
        // Any other character, '.' included, stays white.
        QRgb colour = White;
        if (c == '#')
            colour = Black;
        else if (c >= '0' && c <= '9')
            colour = qRgb((c - '0') * 25, (c - '0') * 25, (c - '0') * 25);
        else if (c >= 'a' && c <= 'z')
            colour = qRgb(200 + (c - 'a') * 5, 200 + (c - 'a') * 5, 200 + (c - 'a') * 5);
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, colour);
    }
    return image;
}

// Red rises by step per column and is capped at 255, while green and blue stay at 40, so
// neighbouring columns differ by step until the cap.
QImage gradient(int width, int step)
{
    QImage image(width, 4, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < 4; ++y)
            image.setPixel(x, y, qRgb(std::min(255, x * step), 40, 40));
    return image;
}

// left is the first column inside the area and right is one past its last, so a lone column at 4
// gives 4 and 5.
struct RowCase {
    const char *name;
    QImage picture;
    int from;
    int tolerance;
    int left;
    int right;
};

} // namespace

TEST(EdgeFinderTest, FindsTheEdgesAlongARow)
{
    // The gradient cases show that neighbours are compared, not the starting pixel: gradient(40,
    // 6) from x 20 (red 120) still reaches column 0 (red 0), because each step is only 6.
    const RowCase cases[] = {
        {"flat area ends at the screen's border", columns("...................."), 7, 30, 0, 20},
        {"gap between two blocks", columns("###.........###"), 7, 30, 3, 12},
        {"one-pixel lines on both sides", columns("..#.......#.."), 6, 30, 3, 10},
        {"pointer on a one-pixel line", columns("....#...."), 4, 30, 4, 5},
        // A soft edge: 255 to 235 is under the tolerance, 235 to 125 is not.
        {"anti-aliased edge", columns("##5h.......h5##"), 7, 30, 3, 12},
        {"a change of exactly the tolerance is no edge", columns("aaaaggggaaaa"), 5, 30, 0, 12},
        {"a lower tolerance finds it", columns("aaaaggggaaaa"), 5, 29, 4, 8},
        {"gradient under the tolerance", gradient(40, 6), 20, 30, 0, 40},
        {"gradient steeper than the tolerance", gradient(10, 40), 4, 30, 4, 5},
    };
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 2 is mid-height in the five-row pictures, and the columns are uniform, so every case
        // must reach the full height.
        const EdgeFinder::Edges edges = EdgeFinder::around(c.picture, {c.from, 2}, c.tolerance);
        EXPECT_EQ(edges.left, c.left);
        EXPECT_EQ(edges.right, c.right);
        EXPECT_EQ(edges.top, 0);
        EXPECT_EQ(edges.bottom, c.picture.height());
    }
}

TEST(EdgeFinderTest, FindsTheEdgesAlongAColumnAndAtTheCorners)
{
    // A block with a two-pixel border around a white inside, transposed to test columns.
    QImage picture(12, 12, QImage::Format_RGB32);
    // Row 5 and column 5 both pass white 0-1, black 2-3, white 4-7, black 8-9 and white 10-11.
    picture.fill(White);
    QPainter painter(&picture);
    painter.fillRect(QRect(2, 2, 8, 8), Black);
    painter.fillRect(QRect(4, 4, 4, 4), White);
    painter.end();

    EXPECT_EQ(EdgeFinder::around(picture, {5, 5}, 30), (EdgeFinder::Edges{4, 8, 4, 8}));
    EXPECT_EQ(EdgeFinder::around(picture, {0, 0}, 30), (EdgeFinder::Edges{0, 12, 0, 12}));
    EXPECT_EQ(EdgeFinder::around(picture, {11, 11}, 30), (EdgeFinder::Edges{0, 12, 0, 12}));
    // At (3, 6) the row crosses black only at columns 2-3, while the column runs through the black
    // border from row 2 to 9, hence {2, 4, 2, 10}.
    EXPECT_EQ(EdgeFinder::around(picture, {3, 6}, 30), (EdgeFinder::Edges{2, 4, 2, 10}));
    // Outside the picture counts as its nearest pixel.
    EXPECT_EQ(EdgeFinder::around(picture, {40, -3}, 30), (EdgeFinder::Edges{0, 12, 0, 12}));
    EXPECT_EQ(EdgeFinder::around(QImage(), {1, 1}, 30), EdgeFinder::Edges{});
}

TEST(EdgeFinderTest, StepsOverTheProgramsOwnDrawings)
{
    // A pin's chip left in the picture at columns 6 and 7 hides nothing the user looks at.
    const QImage picture = columns("##....##....##");
    EXPECT_EQ(EdgeFinder::around(picture, {3, 2}, 30).right, 6);
    // Covering columns 6-7 on every row lets the walk go on to the black at 12, and from 10 back
    // to 2.
    const QList<QRect> excluded{QRect(6, 0, 2, 5)};
    EXPECT_EQ(EdgeFinder::around(picture, {3, 2}, 30, excluded).right, 12);
    EXPECT_EQ(EdgeFinder::around(picture, {10, 2}, 30, excluded).left, 2);
    // A rectangle on other rows is not stepped over.
    EXPECT_EQ(EdgeFinder::around(picture, {3, 2}, 30, {QRect(6, 3, 2, 2)}).right, 6);
}

TEST(EdgeFinderTest, SnapsToTheNearestEdgeWithinReach)
{
    // Thirty rows of white with black at columns 10-19, so the only edges are vertical, at x 10
    // and x 20.
    const QImage picture = columns("..........##########..........", 30);
    struct Case {
        const char *name;
        QPointF from;
        std::optional<int> x;
    } cases[] = {
        {"three pixels outside", {7, 5}, 10},
        {"three pixels inside", {13, 5}, 10},
        {"on the edge", {10, 5}, 10},
        {"four away", {6, 5}, 10},
        {"five away is too far", {5, 5}, std::nullopt},
        {"nearer of two edges", {17.5, 5}, 20},
        {"half-way between pixels", {11.5, 5}, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // These cases put the reach at four pixels: a point 4 away snaps and one 5 away does not.
        // Between two edges the nearer wins, so 17.5 goes to 20 (2.5 away) rather than to 10.
        const EdgeFinder::Snap snap = EdgeFinder::nearby(picture, c.from, 30);
        EXPECT_EQ(snap.x, c.x);
        EXPECT_EQ(snap.y, std::nullopt);
    }
}
