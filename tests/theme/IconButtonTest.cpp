/*
 * Drives IconButton through offscreen renders and hand-sent events, then checks pixels, signals
 * and hit testing. `enter` and `leave` deliver the events straight to the widget with `sendEvent`,
 * so hover changes without a real cursor. `kCirclePixel` and `kSymbolArea` are fixed probes in a
 * 24×24 widget, and every test sizes the button to 24×24 so they line up.
 */
#include "Rendering.h"

#include "theme/IconButton.h"
#include "theme/Theme.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void enter(QWidget &w)
{
    // The point (12, 12) is the centre of the 24×24 button. It is given as both the local and the
    // window position, with its global equivalent.
    QEnterEvent event(QPointF(12, 12), QPointF(12, 12), w.mapToGlobal(QPointF(12, 12)));
    QCoreApplication::sendEvent(&w, &event);
}

void leave(QWidget &w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&w, &event);
}

// A pixel on the circle, clear of the symbol.
const QPoint kCirclePixel(12, 2);
// The symbol's box around the centre.
const QRect kSymbolArea(5, 5, 14, 14);

} // namespace

TEST(IconButton, IsA24PointCircle)
{
    IconButton button("xmark", Qt::white);

    EXPECT_EQ(button.sizeHint(), QSize(24, 24));
    button.resize(button.sizeHint());
    const QImage image = Rendering::widget(button);
    // Both corners fall outside a circle of diameter 24, so they must stay fully transparent.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(23, 23).alpha(), 0);
    // The resting circle is white at 0.06 opacity: 0.06 × 255 ≈ 15.3, so the alpha must be between
    // 13 and 17.
    EXPECT_NEAR(image.pixelColor(kCirclePixel).alpha(), 0.06 * 255, 2);
}

TEST(IconButton, HoverBrightensCircleAndSymbolAndLeavingRestoresThem)
{
    IconButton button("xmark", Qt::white);
    button.resize(24, 24);
    button.show();
    QSignalSpy hovering(&button, &IconButton::hoveringChanged);

    const QImage rest = Rendering::widget(button);
    enter(button);
    const QImage hovered = Rendering::widget(button);
    leave(button);
    const QImage left = Rendering::widget(button);

    EXPECT_NEAR(rest.pixelColor(kCirclePixel).alpha(), 0.06 * 255, 2);
    // Hovering raises the circle to 0.16 opacity, about 41 of 255.
    EXPECT_NEAR(hovered.pixelColor(kCirclePixel).alpha(), 0.16 * 255, 2);
    // Symbol at 0.75 over the 0.06 circle, then at full opacity.
    EXPECT_NEAR(Rendering::maxAlpha(rest, kSymbolArea), (0.75 + 0.25 * 0.06) * 255, 3);
    EXPECT_EQ(Rendering::maxAlpha(hovered, kSymbolArea), 255);
    // The whole image is compared, so leaving must restore every pixel of the resting look, not
    // just the probes.
    EXPECT_EQ(left, rest);
    // There is one emission for the enter and one for the leave.
    EXPECT_EQ(hovering.count(), 2);
}

TEST(IconButton, TintColoursTheSymbol)
{
    IconButton button("stop.fill", Theme::cyan());
    button.resize(24, 24);
    const QImage image = Rendering::widget(button);

    // At the centre, blue and green must exceed red by more than 60 and 50. Theme::cyan is about
    // (92, 224, 255), so it passes.
    EXPECT_TRUE(Rendering::isCyanish(image.pixelColor(12, 12))) << image.pixelColor(12, 12);
}

TEST(IconButton, OnlyTheCircleTakesClicks)
{
    IconButton button("gearshape", Qt::white);
    button.resize(24, 24);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    // Each corner is about 15.6 from the centre (12, 12), which is beyond the radius of 12.
    // Neither click may count.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(22, 22));
    EXPECT_EQ(clicked.count(), 0);

    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(12, 12));
    // The point (12, 1) is 11 from the centre, which is inside the circle near its edge, so it
    // must click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(12, 1));
    EXPECT_EQ(clicked.count(), 2);
}

TEST(IconButton, HidingDropsTheHoverLook)
{
    IconButton button("trash", Qt::white);
    button.resize(24, 24);
    button.show();
    enter(button);
    ASSERT_TRUE(button.isHovering());

    // Hiding sends no Leave event here, yet the hover state must still clear.
    button.hide();

    EXPECT_FALSE(button.isHovering());
}

TEST(IconButton, ChangingTheSymbolChangesTheRendering)
{
    IconButton button("eye", Qt::white);
    button.resize(24, 24);
    const QImage eye = Rendering::widget(button);

    button.setSymbol("eye.slash");

    EXPECT_NE(Rendering::widget(button), eye);
}

TEST(IconButton, StaticPainterMatchesTheWidget)
{
    IconButton button("doc.on.doc", Qt::white);
    button.resize(24, 24);

    const QImage painted = Rendering::paint(QSize(24, 24), [](QPainter &p) {
        // The button in this test is never entered, so the static painter with `false` must
        // reproduce the resting widget byte for byte.
        IconButton::paint(p, QRectF(0, 0, 24, 24), "doc.on.doc", Qt::white, false);
    });

    EXPECT_EQ(painted, Rendering::widget(button));
}
