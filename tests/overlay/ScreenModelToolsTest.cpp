/*
 * Tests how ScreenModel turns hover positions and drags into measurements for the Spacing, Box,
 * Free and Line tools, over a drawn screen picture whose edges are known. Each test builds a fresh
 * model on the fixture's ScratchStores and picks the tool, snapping and pixel mode through those
 * settings. It then drives the model with setHover, or with dragChanged followed by dragEnded.
 * Results are read back from spacing(), drag(), pins() and the history, whose first item is the
 * newest measurement.
 */
#include "ScratchStores.h"
#include "overlay/ScreenModel.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A screen of 400 × 300 points showing two dark blocks on white: one from x 40 to 100 and one
// from x 220 to 300 (both from y 50 to 250), so the gap between them is 120 points, with a bar
// from y 0 to 20 across the top.
QImage fixture(qreal scale)
{
    // The image is sized in device pixels (800 × 600 at scale 2), while painter.scale lets every
    // rectangle below be given in points.
    QImage image(QSize(400, 300) * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(40, 50, 60, 200), Qt::black);
    // The second block is blue rather than black, yet the tests still expect its left edge at x
    // 220.
    painter.fillRect(QRectF(220, 50, 80, 200), QColor(30, 60, 200));
    // The bar's bottom at y 20 is where the vertical gap starts, not the top of the screen.
    painter.fillRect(QRectF(0, 0, 400, 20), QColor(90, 90, 90));
    return image;
}

class ScreenModelToolsTest : public ::testing::Test {
protected:
    std::unique_ptr<ScreenModel> makeModel(qreal scale = 1)
    {
        // Logical geometry equals the fixture's point size, so model coordinates and picture
        // points coincide.
        const QRect geometry(0, 0, 400, 300);
        // The model reads the shared stores, so settings changed on `stores` after this call still
        // reach it, as AFlatBoxOrATinyDragKeepsNothing does when it switches tools.
        auto model =
            std::make_unique<ScreenModel>(ScreenInfo{{}, geometry, geometry, scale}, stores.history,
                                          stores.settings, stores.clock, nullptr, nullptr);
        ScreenPicture picture;
        picture.image = fixture(scale);
        // The picture's scale matches the image's, so point and device-pixel positions differ by
        // exactly this factor.
        picture.scale = scale;
        model->setPicture(picture);
        return model;
    }

    // One dragChanged then dragEnded is a whole drag; passing the same point twice stands for a
    // click.
    static void drag(ScreenModel &model, QPointF from, QPointF to)
    {
        model.dragChanged(from, to);
        model.dragEnded();
    }

    // Callers assert the history is non-empty before using this.
    const Measurement &newest() const { return stores.history.items().first(); }

    ScratchStores stores;
};

} // namespace

TEST_F(ScreenModelToolsTest, SpacingFindsTheGapsAroundThePointerInPointsAndPixels)
{
    // The hover at (150.5, 120.5) lies between the blocks and below the bar: horizontally 220 −
    // 100 = 120 points, vertically 300 − 20 = 280. In physical pixels at scale 2 both double, to
    // 240 and 560.
    stores.settings.setMeasureTool(MeasureTool::Spacing);
    const struct {
        const char *name;
        qreal scale;
        bool pixels;
        qint64 horizontal;
        qint64 vertical;
    } cases[] = {
        {"points at scale 1", 1, false, 120, 280},
        {"points at scale 2", 2, false, 120, 280},
        {"pixels at scale 2", 2, true, 240, 560},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stores.settings.setPhysicalPixels(c.pixels);
        const auto model = makeModel(c.scale);
        model->setHover(QPointF(150.5, 120.5));
        ASSERT_TRUE(model->spacing());
        // The span stays in points in every case; only the reported numbers follow the scale and
        // the pixel setting.
        EXPECT_EQ(model->spacing()->span, QRectF(QPointF(100, 20), QPointF(220, 300)));
        EXPECT_EQ(model->spacing()->horizontal, c.horizontal);
        EXPECT_EQ(model->spacing()->vertical, c.vertical);
    }
}

TEST_F(ScreenModelToolsTest, SpacingClickKeepsTwoLinesAndPinsBoth)
{
    stores.settings.setMeasureTool(MeasureTool::Spacing);
    const auto model = makeModel(2);
    // Here a click keeps both gaps. History is newest first, so the horizontal line was kept
    // before the vertical one. Pins keep creation order: the horizontal line at y 120 spans x 100
    // to 220, and the vertical line at x 150 spans y 20 to 300.
    drag(*model, {150, 120}, {150, 120});
    ASSERT_EQ(stores.history.items().size(), 2);
    EXPECT_EQ(stores.history.items().at(1).axis, Axis::Horizontal);
    EXPECT_EQ(stores.history.items().at(1).value, 120);
    EXPECT_EQ(stores.history.items().at(0).axis, Axis::Vertical);
    EXPECT_EQ(stores.history.items().at(0).value, 280);
    EXPECT_EQ(stores.history.items().at(0).kind(), Measurement::Kind::Line);
    ASSERT_EQ(model->pins().size(), 2);
    EXPECT_EQ(model->pins().at(0).start, QPointF(100, 120));
    EXPECT_EQ(model->pins().at(0).end, QPointF(220, 120));
    EXPECT_EQ(model->pins().at(1).start, QPointF(150, 20));
    EXPECT_EQ(model->pins().at(1).end, QPointF(150, 300));
    // The click leaves no drag in progress.
    EXPECT_FALSE(model->drag());
}

TEST_F(ScreenModelToolsTest, WithoutAPictureSpacingFindsNothingAndKeepsNothing)
{
    stores.settings.setMeasureTool(MeasureTool::Spacing);
    const auto model = makeModel();
    ScreenPicture none;
    none.problem = QStringLiteral("No picture");
    // A picture that carries only a problem replaces the good one set by makeModel.
    model->setPicture(none);
    model->setHover(QPointF(150, 120));
    EXPECT_FALSE(model->spacing());
    EXPECT_EQ(model->edgeProblem(), QStringLiteral("No picture"));
    drag(*model, {150, 120}, {150, 120});
    EXPECT_TRUE(stores.history.items().isEmpty());
    // Dropping the picture also leaves no request for a new one pending.
    model->dropPicture();
    EXPECT_FALSE(model->pictureAsked());
}

// Box keeps its width as the value and its height apart, whichever way it is dragged: |330 − 10| =
// 320 and |270 − 30| = 240. Free keeps a rounded length and an angle with y pointing up.
// (10,290)→(190,50) is a 180-by-240 rise, giving 300 at 53.1°. (200,100)→(100,200) gives 141.4,
// which rounds to 141, at −135°. The expected axis follows the larger of |dx| and |dy|, and the
// down-left tie expects Horizontal.
TEST_F(ScreenModelToolsTest, BoxAndFreeKeepTheirShapes)
{
    const struct {
        const char *name;
        MeasureTool tool;
        QPointF from, to;
        Axis axis;
        qint64 value;
        std::optional<qint64> height;
        std::optional<double> angle;
        const char *copy;
    } cases[] = {
        {"box dragged down-right",
         MeasureTool::Box,
         {10, 30},
         {330, 270},
         Axis::Horizontal,
         320,
         240,
         std::nullopt,
         "320×240pt"},
        {"box dragged up-left",
         MeasureTool::Box,
         {330, 270},
         {10, 30},
         Axis::Horizontal,
         320,
         240,
         std::nullopt,
         "320×240pt"},
        {"free 3-4-5 up-right",
         MeasureTool::Free,
         {10, 290},
         {190, 50},
         Axis::Vertical,
         300,
         std::nullopt,
         53.1,
         "300pt at 53.1°"},
        {"free along +x",
         MeasureTool::Free,
         {10, 100},
         {161, 100},
         Axis::Horizontal,
         151,
         std::nullopt,
         0.0,
         "151pt at 0.0°"},
        {"free down-left",
         MeasureTool::Free,
         {200, 100},
         {100, 200},
         Axis::Horizontal,
         141,
         std::nullopt,
         -135.0,
         "141pt at -135.0°"},
        {"free straight down",
         MeasureTool::Free,
         {50, 10},
         {50, 110},
         Axis::Vertical,
         100,
         std::nullopt,
         -90.0,
         "100pt at -90.0°"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stores.settings.setMeasureTool(c.tool);
        const auto model = makeModel();
        model->dragChanged(c.from, c.to);
        ASSERT_TRUE(model->drag());
        // The live label during the drag must match both the saved item's copy text and the pin's
        // label.
        EXPECT_EQ(model->shownLength(*model->drag()).text(), QString::fromUtf8(c.copy));
        model->dragEnded();
        ASSERT_FALSE(stores.history.items().isEmpty());
        EXPECT_EQ(newest().axis, c.axis);
        EXPECT_EQ(newest().value, c.value);
        EXPECT_EQ(newest().height, c.height);
        EXPECT_EQ(newest().angle, c.angle);
        EXPECT_EQ(newest().copyText(), QString::fromUtf8(c.copy));
        ASSERT_EQ(model->pins().size(), 1);
        EXPECT_EQ(model->pins().first().shown().text(), QString::fromUtf8(c.copy));
        // The pin ends where the pointer stopped, since these cases leave snapping unset.
        EXPECT_EQ(model->pins().first().end, c.to);
    }
}

TEST_F(ScreenModelToolsTest, AFlatBoxOrATinyDragKeepsNothing)
{
    stores.settings.setMeasureTool(MeasureTool::Box);
    const auto model = makeModel();
    // The first drag has zero height. The next two move one point each way, first with Box and
    // then with Free; none of them may be kept.
    drag(*model, {10, 30}, {200, 30});
    drag(*model, {10, 30}, {11, 31});
    stores.settings.setMeasureTool(MeasureTool::Free);
    drag(*model, {10, 30}, {11, 31});
    EXPECT_TRUE(stores.history.items().isEmpty());
}

TEST_F(ScreenModelToolsTest, SnapToEdgesCatchesBothEndsWithinFourDevicePixels)
{
    const struct {
        const char *name;
        qreal scale;
        bool snap;
        MeasureTool tool;
        QPointF from, to;
        qint64 value;
    } cases[] = {
        {"off: where the pointer is", 1, false, MeasureTool::Line, {37, 150}, {103, 150}, 66},
        {"three points outside both edges", 1, true, MeasureTool::Line, {37, 150}, {103, 150}, 60},
        {"three device pixels inside at scale 2",
         2,
         true,
         MeasureTool::Line,
         {41.5, 150},
         {98.5, 150},
         60},
        {"five points away stays", 1, true, MeasureTool::Line, {35, 150}, {105, 150}, 70},
        {"box corners", 1, true, MeasureTool::Box, {42, 52}, {97, 247}, 60},
        {"free ends", 1, true, MeasureTool::Free, {38, 150}, {218, 150}, 180},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stores.settings.setSnapToEdges(c.snap);
        stores.settings.setMeasureTool(c.tool);
        const auto model = makeModel(c.scale);
        drag(*model, c.from, c.to);
        ASSERT_FALSE(stores.history.items().isEmpty());
        EXPECT_EQ(newest().value, c.value);
    }
    // The box's corners land on the block's corners.
    EXPECT_EQ(newest().kind(), Measurement::Kind::Free);
}
