/*
 * Checks that CrosshairCursor puts a cross cursor on a widget without taking its mouse presses,
 * that removing it brings back the cursor inherited from the parent, and that null areas of either
 * the widget or the window type are ignored.
 */
#include "theme/CrosshairCursor.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A catch layer that counts the presses it receives.
class CatchLayer : public QWidget {
public:
    int presses = 0;

protected:
    // Counting presses shows that the click still reaches the widget while the crosshair is
    // applied.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

TEST(CrosshairCursor, ShowsTheCrosshairAndLeavesClicksToTheArea)
{
    CatchLayer layer;
    layer.resize(100, 100);
    layer.show();

    CrosshairCursor::apply(&layer);
    QTest::mouseClick(&layer, Qt::LeftButton, {}, QPoint(50, 50));

    EXPECT_TRUE(CrosshairCursor::isShown(&layer));
    EXPECT_EQ(layer.cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(layer.presses, 1);
}

TEST(CrosshairCursor, RemovingRestoresTheInheritedCursor)
{
    QWidget parent;
    parent.setCursor(Qt::PointingHandCursor);
    QWidget area(&parent);
    CrosshairCursor::apply(&area);

    CrosshairCursor::remove(&area);

    EXPECT_FALSE(CrosshairCursor::isShown(&area));
    EXPECT_EQ(area.cursor().shape(), Qt::PointingHandCursor);
}

TEST(CrosshairCursor, NullAreaIsIgnored)
{
    CrosshairCursor::apply(static_cast<QWidget *>(nullptr));
    CrosshairCursor::remove(static_cast<QWindow *>(nullptr));

    EXPECT_FALSE(CrosshairCursor::isShown(nullptr));
}
