#pragma once

#include "overlay/OverlaySurface.h"

#include <QWidget>
#include <memory>

class FirstMouseHostingView;
class Pasteboard;
class Scheduler;
class ScreenOverlayView;
class Settings;

// The transparent, borderless window that covers exactly one screen while the overlay runs and
// hosts that screen's scene. It stays above ordinary windows, never shows in the taskbar, never
// activates the program by being shown or clicked, and lets clicks through to the programs
// underneath whenever the controller says so.
class OverlayWindow : public QWidget, public OverlaySurface {
    Q_OBJECT
public:
    // `compositing`: whether a compositor shows what lies beneath translucent windows; without
    // one the scene's veil is left out.
    OverlayWindow(const ScreenInfo &screen, std::unique_ptr<ScreenModel> model, Settings &settings,
                  Scheduler &scheduler, Pasteboard &pasteboard, bool compositing);
    ~OverlayWindow() override;

    ScreenModel &model() override { return *m_model; }
    QRect frame() const override { return m_frame; }
    bool isVisible() const override { return QWidget::isVisible(); }
    void orderFront() override;
    void orderOut() override;
    bool ignoresMouseEvents() const override { return m_ignoresMouseEvents; }
    void setIgnoresMouseEvents(bool ignores) override;
    void setInputRegion(const QRegion &local) override;
    QRegion inputRegion() const override { return m_inputRegion; }
    QWindow *windowHandle() override { return QWidget::windowHandle(); }

    ScreenOverlayView *scene() const { return m_scene; }

    // The window flags every overlay window is created with.
    static Qt::WindowFlags overlayFlags();

protected:
    bool event(QEvent *event) override;
    // Notes each mouse event's exact position for the scene, before Qt rounds it for widgets.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFrame();
    // Click-through as the controller set it; the pins' buttons take clicks in any case.
    void applyClickThrough();
    QRegion pinButtonsRegion() const;
    // Without a compositor: a picture of the desktop under the window while it measures, and a
    // window cut to the pins' shape while it lets the desktop show.
    void onMeasuringChanged(bool measuring);
    void scheduleShapeUpdate();
    // The window's shape: the input region, and without a compositor while idle only what the
    // pins draw there.
    void updateShape();

    std::unique_ptr<ScreenModel> m_model;
    QRect m_frame;
    QRegion m_inputRegion;
    FirstMouseHostingView *m_host = nullptr;
    ScreenOverlayView *m_scene = nullptr;
    bool m_ignoresMouseEvents = false;
    bool m_compositing = true;
    bool m_shapeUpdatePending = false;
};
