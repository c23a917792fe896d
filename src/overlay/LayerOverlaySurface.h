#pragma once

#include "overlay/OverlaySurface.h"

#include <QObject>
#include <QPointer>
#include <memory>

class LayerShellSurface;
class Pasteboard;
class Scheduler;
class ScreenOverlayView;
class Settings;

// One screen's overlay as a layer surface of the compositor (Wayland): above every window, bar
// and panel, native or not, with the same scene as the overlay window painted into it. The
// compositor routes the pointer by the surface's input region: the pins while idle, so clicks
// beside them reach the window below; the whole screen but the program's own windows while
// measuring, with the keyboard, so Esc arrives.
class LayerOverlaySurface final : public QObject, public OverlaySurface {
    Q_OBJECT
public:
    LayerOverlaySurface(const ScreenInfo &screen, std::unique_ptr<ScreenModel> model,
                        LayerShellSurface &layer, Settings &settings, Scheduler &scheduler,
                        Pasteboard &pasteboard);
    ~LayerOverlaySurface() override;

    ScreenModel &model() override { return *m_model; }
    QRect frame() const override { return m_frame; }
    bool isVisible() const override { return m_shown; }
    void orderFront() override;
    void orderOut() override;
    bool ignoresMouseEvents() const override { return m_ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores) override;
    void setInputRegion(const QRegion &local) override;
    QRegion inputRegion() const override { return m_reachable; }
    QWindow *windowHandle() override { return nullptr; }
    void setEvents(Events events) override { m_events = std::move(events); }
    bool reportsPointer() const override { return true; }
    std::optional<QPointF> pointer() const override { return m_pointer; }

    ScreenOverlayView &scene() const { return *m_scene; }

protected:
    // Notes the program's own windows coming, going and moving: the overlay lets clicks through
    // to them.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onPointerMoved(QPointF layerPoint);
    void onButton(Qt::MouseButton button, bool pressed, QPointF layerPoint);
    void onPointerLeft();
    void onKey(int key, Qt::KeyboardModifiers modifiers);
    void scheduleInputUpdate();
    void updateOwnWindows();
    void applyInput();
    // Between the scene's points and the layer surface's, should the compositor's logical
    // size of the output differ from the toolkit's.
    QPointF toScene(QPointF layerPoint) const;
    QRegion toLayer(const QRegion &scene) const;
    qreal layerScale() const;

    std::unique_ptr<ScreenModel> m_model;
    std::unique_ptr<ScreenOverlayView> m_scene;
    QPointer<LayerShellSurface> m_layer;
    Settings &m_settings;
    QRect m_frame;
    QRegion m_inputRegion;
    // Where the screen measures: the input region without the program's own windows.
    QRegion m_reachable;
    QRegion m_ownWindows;
    Events m_events;
    std::optional<QPointF> m_pointer;
    bool m_shown = false;
    bool m_ignoresMouseEvents = false;
    bool m_inputUpdatePending = false;
};
