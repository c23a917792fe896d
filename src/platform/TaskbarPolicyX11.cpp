#include "platform/TaskbarPolicy.h"

#include <QWidget>

void TaskbarPolicy::apply(QWidget *window) const
{
    if (!window || !window->isWindow())
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = m_showsInTaskbar ? Qt::Window : Qt::Tool;
    if ((flags & Qt::WindowType_Mask) == type)
        return;

    // Changing the window type recreates the native window, which hides it.
    const bool wasVisible = window->isVisible();
    const QRect geometry = window->geometry();
    window->setWindowFlags((flags & ~Qt::WindowType_Mask) | type);
    if (wasVisible) {
        window->setGeometry(geometry);
        window->show();
    }
}

void TaskbarPolicy::applyToApplication() const
{
    // The taskbar lists windows, not applications: apply() does it all.
}
