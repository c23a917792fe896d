/*
 * Builds a panel-sized GlassBackground whose red content fills the contents rectangle. It checks
 * that the card is that rectangle, that the border and the cyan halo paint over the content and
 * over children added later, that hidden shadows leave only the masked card, and that clicks on
 * the border still reach the content.
 */
#include "Rendering.h"

#include "theme/GlassBackground.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A panel-sized card: 400 x 440 inside 28 points of margin.
struct Panel {
    Panel()
        : glass({24, 0.3, false})
    {
        glass.resize(456, 496);
        glass.setContentsMargins(28, 28, 28, 28);
        auto *layout = new QVBoxLayout(&glass);
        layout->setContentsMargins(0, 0, 0, 0);
        content = new QWidget;
        content->setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::red);
        content->setPalette(palette);
        layout->addWidget(content);
        glass.show();
    }

    GlassBackground glass;
    QWidget *content = nullptr;
};

} // namespace

TEST(GlassBackground, CardIsTheContentsRectangle)
{
    Panel panel;

    EXPECT_EQ(panel.glass.cardRect(), QRectF(28, 28, 400, 440));
    EXPECT_EQ(panel.content->geometry(), QRect(28, 28, 400, 440));
}

TEST(GlassBackground, BorderIsPaintedOverTheContentAndTheHaloAroundIt)
{
    Panel panel;
    const QImage image = Rendering::widget(panel.glass);

    // The centre (228, 248) shows the content untouched, row 28 is the card's top edge where the
    // border covers the red, and x 22 lies in the margin where only the halo paints.
    EXPECT_EQ(image.pixelColor(228, 248), QColor(Qt::red));
    const QColor topEdge = image.pixelColor(100, 28);
    EXPECT_GT(topEdge.green(), 60) << topEdge; // white border over red content
    EXPECT_TRUE(Rendering::isCyanish(image.pixelColor(22, 248))) << image.pixelColor(22, 248);
}

TEST(GlassBackground, BorderStaysOnTopOfChildrenAddedLater)
{
    Panel panel;
    auto *late = new QWidget(&panel.glass);
    late->setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::blue);
    late->setPalette(palette);
    late->setGeometry(28, 28, 400, 100);
    late->show();

    const QImage image = Rendering::widget(panel.glass);

    // The blue child covers the card's top 100 rows; at row 28 the border must still show over it,
    // while row 60 stays plain blue.
    EXPECT_NE(image.pixelColor(100, 28), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(100, 60), QColor(Qt::blue));
}

TEST(GlassBackground, WithoutShadowsOnlyTheMaskedCardIsPainted)
{
    Panel panel;
    panel.glass.setShadows(GlassShadows::Hidden);
    const QImage image = Rendering::widget(panel.glass);
    const QRegion mask = panel.glass.cardMask();

    // Rows 0–26 above the card and 469–495 below it stay fully transparent; the mask leaves out
    // the corner point (28, 28) and the margin.
    EXPECT_EQ(Rendering::maxAlpha(image, QRect(0, 0, 456, 27)), 0);
    EXPECT_EQ(Rendering::maxAlpha(image, QRect(0, 469, 456, 27)), 0);
    EXPECT_TRUE(mask.contains(QPoint(228, 248)));
    EXPECT_FALSE(mask.contains(QPoint(28, 28)));
    EXPECT_FALSE(mask.contains(QPoint(10, 248)));
}

TEST(GlassBackground, ClicksOnTheBorderReachTheContent)
{
    Panel panel;

    EXPECT_EQ(panel.glass.childAt(QPoint(100, 28)), panel.content);
    EXPECT_EQ(panel.glass.childAt(QPoint(228, 248)), panel.content);
}
