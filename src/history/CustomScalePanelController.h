#pragma once

#include "history/CustomScaleEditor.h"
#include "panels/GlassPanel.h"
#include "store/CustomScale.h"

#include <QObject>
#include <QPointer>

class CustomScaleView;
class Desktop;
class Settings;
class TaskbarPolicy;

// Shows the custom scale's panel in the middle of the screen under the pointer, above the other
// panels, with the keyboard in its number field. OK saves the scale and counts in it; Cancel,
// Esc or closing the window change nothing.
class CustomScalePanelController : public QObject, public CustomScaleEditor {
    Q_OBJECT
public:
    // Above the history panel and the walkthrough, which may have opened it.
    static constexpr int PanelLevel = 6;

    CustomScalePanelController(Desktop &desktop, Settings &settings, TaskbarPolicy &taskbar,
                               QObject *parent = nullptr);
    ~CustomScalePanelController() override;

    void editCustomScale() override;
    void close();

    GlassPanel *panel() const { return m_panel; }
    CustomScaleView *view() const { return m_view; }

private:
    void makePanel();
    void placeOnScreenUnderPointer();
    void save(const CustomScale &scale);

    Desktop &m_desktop;
    Settings &m_settings;
    TaskbarPolicy &m_taskbar;
    QPointer<GlassPanel> m_panel;
    CustomScaleView *m_view = nullptr;
};
