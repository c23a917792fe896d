#pragma once

#include "platform/Desktop.h"

#include <QPointer>

class QScreen;

// The desktop through Qt's own queries: works on every platform, but reading the pointer and
// the modifiers costs one round trip each where the display server is remote (X11).
class QtDesktop : public Desktop {
    Q_OBJECT
public:
    explicit QtDesktop(QObject *parent = nullptr);

    QList<ScreenInfo> screens() const override;
    PointerState pointerState() const override;
    void activateApplication() override;
    void giveKeyboard(QWindow *window) override;

private:
    void watchScreen(QScreen *screen);
    void announceScreensChanged();

    bool m_screensChangePending = false;
    QPointer<QWindow> m_lastFocusWindow;
};
