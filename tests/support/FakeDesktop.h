/*
 * A Desktop whose screens, pointer, modifiers and panel areas are plain values the test sets, and
 * whose calls are counted or recorded. Setting screens or panel areas emits the same change
 * signals a real desktop would. `setScreens` can skip the signal to simulate an unannounced
 * change.
 */
#pragma once

#include "platform/Desktop.h"

class QWindow;

// A desktop whose screens, pointer and modifiers the test sets.
class FakeDesktop final : public Desktop {
public:
    using Desktop::Desktop;

    QList<ScreenInfo> screens() const override { return m_screens; }
    PointerState pointerState() const override
    {
        // The counter is mutable because this const query must still count calls.
        ++pointerQueries;
        return m_pointer;
    }
    void activateApplication() override { ++activations; }
    void giveKeyboard(QWindow *window) override { keyboardWindow = window; }
    QList<QRect> panelAreas() const override { return m_panelAreas; }

    void setScreens(QList<ScreenInfo> screens, bool announce = true)
    {
        m_screens = std::move(screens);
        if (announce)
            emit screensChanged();
    }
    void setPointer(QPointF position) { m_pointer.position = position; }
    void setModifiers(quint64 flags) { m_pointer.modifierFlags = flags; }
    void setPanelAreas(QList<QRect> areas)
    {
        m_panelAreas = std::move(areas);
        emit panelAreasChanged();
    }

    static ScreenInfo screen(QRect geometry, qreal dpr = 1.0, QString name = {})
    {
        // Uses the same rectangle for both geometry fields.
        return {std::move(name), geometry, geometry, dpr};
    }

    mutable int pointerQueries = 0;
    int activations = 0;
    QWindow *keyboardWindow = nullptr;

private:
    QList<ScreenInfo> m_screens;
    PointerState m_pointer;
    QList<QRect> m_panelAreas;
};
