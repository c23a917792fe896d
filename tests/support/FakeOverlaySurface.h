#pragma once

#include "overlay/OverlaySurface.h"
#include "overlay/ScreenModel.h"

#include <QWindow>
#include <memory>

// An overlay window that records what the controller asks of it. Its QWindow is never shown; it
// only identifies the surface that was given the keyboard.
class FakeOverlaySurface final : public OverlaySurface {
public:
    FakeOverlaySurface(const ScreenInfo &screen, std::unique_ptr<ScreenModel> model,
                       bool ignoresMouseEvents)
        : ignores(ignoresMouseEvents)
        , m_frame(screen.geometry)
        , m_model(std::move(model))
    {}

    ScreenModel &model() override { return *m_model; }
    QRect frame() const override { return m_frame; }
    bool isVisible() const override { return visible; }
    void orderFront() override
    {
        visible = true;
        ++orderFronts;
    }
    void orderOut() override
    {
        visible = false;
        ++orderOuts;
    }
    bool ignoresMouseEvents() const override { return ignores; }
    void setIgnoresMouseEvents(bool value) override
    {
        ignores = value;
        ++clickThroughWrites;
    }
    void setInputRegion(const QRegion &local) override { m_inputRegion = local; }
    QRegion inputRegion() const override { return m_inputRegion; }
    QWindow *windowHandle() override { return routedByCompositor ? nullptr : &m_window; }
    void setEvents(Events value) override { events = std::move(value); }
    bool reportsPointer() const override { return routedByCompositor; }
    std::optional<QPointF> pointer() const override { return pointerOver; }

    // Surfaces that start click-through, as a real window does in hold mode.
    static OverlaySurfaceFactory factory(bool startsClickThrough = true)
    {
        return [startsClickThrough](const ScreenInfo &screen, std::unique_ptr<ScreenModel> model) {
            return std::make_unique<FakeOverlaySurface>(screen, std::move(model),
                                                        startsClickThrough);
        };
    }

    // As a layer surface: no window, the pointer known only over it, Esc from the compositor.
    bool routedByCompositor = false;
    std::optional<QPointF> pointerOver;
    Events events;

    bool visible = false;
    bool ignores = true;
    int orderFronts = 0;
    int orderOuts = 0;
    int clickThroughWrites = 0;

private:
    QRect m_frame;
    QRegion m_inputRegion{QRect(QPoint(0, 0), m_frame.size())};
    std::unique_ptr<ScreenModel> m_model;
    QWindow m_window;
};
