/*
 * Drives LayerOverlaySurface through a fake layer-shell surface. The fake records what it is asked
 * to do (shown state, painter, repaint count, input region, keyboard mode) and emits the pointer,
 * button and key signals a compositor would, in surface-local points. The fixture builds a
 * ScreenModel and a surface on shared scratch stores and counts each event callback. Tests follow
 * a drag into history, the input region as measuring turns on and off, key handling put off to the
 * event loop, and two overlays sharing one layer.
 */
#include "overlay/LayerOverlaySurface.h"
#include "FakePasteboard.h"
#include "ScratchStores.h"
#include "overlay/ScreenModel.h"
#include "platform/LayerShell.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A layer surface that records what the overlay asks of it.
class FakeLayerSurface final : public LayerShellSurface {
public:
    explicit FakeLayerSurface(QRect geometry)
        : m_geometry(geometry)
    {}

    QRect geometry() const override { return m_geometry; }
    bool isShown() const override { return shown; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void setPainter(Painter value) override { painter = std::move(value); }
    void requestRepaint() override { ++repaints; }
    void setInput(const QRegion &region, LayerKeyboard value) override
    {
        input = region;
        keyboard = value;
    }

    // What the compositor would send.
    void move(QPointF local) { emit pointerMoved(local); }
    // Button events always carry the left button.
    void button(bool pressed, QPointF local) { emit buttonChanged(Qt::LeftButton, pressed, local); }
    void key(int qtKey, Qt::KeyboardModifiers modifiers = {}) { emit keyPressed(qtKey, modifiers); }

    bool shown = false;
    Painter painter;
    int repaints = 0;
    QRegion input;
    LayerKeyboard keyboard = LayerKeyboard::None;

private:
    QRect m_geometry;
};

} // namespace

class LayerOverlaySurfaceTest : public ::testing::Test {
protected:
    // A screen whose left edge is at global x 1280, so local and global coordinates differ by
    // 1280.
    static constexpr QRect Screen{1280, 0, 1280, 800};

    std::unique_ptr<LayerOverlaySurface> makeSurface()
    {
        const ScreenInfo screen{QStringLiteral("test"), Screen, Screen, 1};
        auto model = std::make_unique<ScreenModel>(screen, stores.history, stores.settings,
                                                   stores.clock, nullptr, nullptr);
        auto surface = std::make_unique<LayerOverlaySurface>(
            screen, std::move(model), layer, stores.settings, stores.clock, pasteboard);
        // Each of the four callbacks only bumps its counter, so the tests can see whether and when
        // the surface called it.
        surface->setEvents({[this] { ++inputs; }, [this] { ++escapes; }, [this] { ++toggles; },
                            [this] { ++losses; }});
        return surface;
    }

    void drag(QPointF from, QPointF to)
    {
        layer.move(from);
        layer.button(true, from);
        layer.move(to);
        layer.button(false, to);
    }

    ScratchStores stores;
    FakePasteboard pasteboard;
    // The fake covers the same rectangle as Screen and is shared by every surface a test makes.
    FakeLayerSurface layer{QRect(QPoint(1280, 0), Screen.size())};
    int inputs = 0;
    int escapes = 0;
    int toggles = 0;
    int losses = 0;
};

TEST_F(LayerOverlaySurfaceTest, TheCompositorsPointerDrivesTheSceneAndItsPinsThenTakeTheClicks)
{
    // Once mode takes the keyboard exclusively while measuring, as the LayerSurfaceInput cases
    // also expect.
    stores.settings.setCaptureMode(CaptureMode::Once);
    auto surface = makeSurface();
    surface->orderFront();
    EXPECT_TRUE(layer.shown);
    ASSERT_TRUE(layer.painter);

    surface->model().setMeasuring(true);
    EXPECT_EQ(layer.input, QRegion(QRect(QPoint(0, 0), Screen.size())));
    EXPECT_EQ(layer.keyboard, LayerKeyboard::Exclusive);

    drag({100, 400}, {340, 400});
    // Local x 340 on a screen starting at 1280 reads back as global 1620.
    EXPECT_EQ(surface->pointer(), QPointF(1280 + 340, 400)) << "global, on its screen";
    EXPECT_GT(inputs, 0) << "the controller's poll is woken";
    ASSERT_EQ(stores.history.items().size(), 1);
    // The stored length is 340 − 100 = 240 points at scale 1.
    EXPECT_EQ(stores.history.items().first().value, 240);

    // Idle: only the pin's chip takes clicks, and the keyboard goes back.
    surface->model().setMeasuring(false);
    // Each interactive rectangle is rounded out to whole pixels and the results are united, to
    // compare with the region handed to the layer.
    const QRegion chips = [&] {
        QRegion region;
        for (const QRectF &rect : surface->model().interactiveRects())
            region += rect.toAlignedRect();
        return region;
    }();
    EXPECT_FALSE(chips.isEmpty());
    EXPECT_EQ(layer.input, chips);
    EXPECT_EQ(layer.keyboard, LayerKeyboard::None);

    // The scene paints into the compositor's frame: the pin's line shows.
    QImage frame(Screen.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    layer.painter(painter);
    painter.end();
    // (220, 400) lies on the pin from x 100 to 340 along row 400, while (220, 600) is far from it.
    EXPECT_GT(qAlpha(frame.pixel(220, 400)), 128);
    EXPECT_LT(qAlpha(frame.pixel(220, 600)), 16) << "the faint catch layer only";

    surface->orderOut();
    EXPECT_FALSE(layer.shown);
    EXPECT_FALSE(surface->pointer());
}

TEST_F(LayerOverlaySurfaceTest, KeysFromTheCompositorToggleChooseToolsOrDoNothing)
{
    auto surface = makeSurface();
    surface->orderFront();
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int toggles;
        MeasureTool tool;
    };
    // Settings carry over between cases, so once B has been pressed the tool stays Box through the
    // later ones.
    const Case cases[] = {
        {"the pause/resume shortcut", Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, 1,
         MeasureTool::Line},
        {"B chooses Box", Qt::Key_B, {}, 0, MeasureTool::Box},
        {"with a modifier a tool key is not the overlay's", Qt::Key_S, Qt::ControlModifier, 0,
         MeasureTool::Box},
        {"M alone is no shortcut", Qt::Key_M, {}, 0, MeasureTool::Box},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toggles = 0;
        layer.key(c.key, c.modifiers);
        // Key handling is queued: the toggle only lands when processEvents runs the event loop.
        EXPECT_EQ(toggles, 0) << "never inside the compositor's event";
        QCoreApplication::processEvents();
        EXPECT_EQ(toggles, c.toggles);
        EXPECT_EQ(stores.settings.measureTool(), c.tool);
    }
}

TEST_F(LayerOverlaySurfaceTest, AnEarlierOverlayGoingLeavesTheLayerToTheNewOne)
{
    auto first = makeSurface();
    first->orderFront();
    first->orderOut();
    auto second = makeSurface();
    second->orderFront();
    // Destroying the surface that was ordered out must leave the layer shown and painted for the
    // one now in front.
    first.reset();
    EXPECT_TRUE(layer.shown);
    EXPECT_TRUE(layer.painter);

    // Only when the showing surface goes is the layer hidden and its painter cleared.
    second.reset();
    EXPECT_FALSE(layer.shown);
    EXPECT_FALSE(layer.painter);
}
