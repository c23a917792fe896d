/*
 * Renders the overlay scene over a fixed backdrop colour and saves PNGs under /tmp for a person to
 * look at, asserting nothing. Write captures a hover state over two finished measurements and then
 * a drag in progress. It also saves enlarged crops of both and a second render of the drag through
 * the two-argument render call. Hint renders one strip per capture mode.
 */
#include "OverlayViewFixture.h"

class Snapshot : public OverlayViewFixture {};

TEST_F(Snapshot, Write)
{
    makeScene({900, 600}, 1);
    measure({100, 300}, {400, 300});
    measure({600, 100}, {600, 420});
    model->setMeasuring(true);
    model->setHover(QPointF(300, 450));
    // Animations are finished first so the image shows the settled overlay, not a frame partway
    // through a transition.
    scene->finishAnimations();
    QImage a(900, 600, QImage::Format_ARGB32_Premultiplied);
    a.fill(QColor(70, 80, 90));
    {
        QPainter p(&a);
        p.drawImage(0, 0, render());
    }
    a.save("/tmp/snap-hover.png");
    press({150, 200});
    move({420, 230});
    QImage b(900, 600, QImage::Format_ARGB32_Premultiplied);
    b.fill(QColor(70, 80, 90));
    {
        QPainter p(&b);
        p.drawImage(0, 0, render());
    }
    b.save("/tmp/snap-drag.png");
    b.copy(100,150,400,170).scaled(1200,510).save("/tmp/crop1.png");
    a.copy(150,240,300,260).scaled(900,780).save("/tmp/crop2.png");
    QImage c = render(QRect(0,0,900,600), 2);
    // d takes its size from c, whatever size the two-argument render produced, so the backdrop
    // covers it exactly.
    QImage d(c.size(), QImage::Format_ARGB32_Premultiplied);
    d.fill(QColor(70, 80, 90));
    { QPainter p(&d); p.drawImage(0, 0, c.copy()); }
    d.save("/tmp/snap-drag2x.png");
}

TEST_F(Snapshot, Hint)
{
    for (auto mode : {CaptureMode::HoldShift, CaptureMode::Once, CaptureMode::Always}) {
        // The capture mode is set before makeScene so that each scene is built under that mode.
        stores.settings.setCaptureMode(mode);
        makeScene({900, 200}, 1);
        QImage a(900, 200, QImage::Format_ARGB32_Premultiplied);
        a.fill(QColor(200, 200, 210));
        {
            QPainter p(&a);
            p.drawImage(0, 0, render());
        }
        // int(mode) in the file name gives each mode its own file instead of overwriting one.
        a.scaled(1800, 400).save(QStringLiteral("/tmp/snap-hint-%1.png").arg(int(mode)));
    }
}
