#include "platform/TaskbarPolicy.h"

#include <QWidget>

void TaskbarPolicy::setShowsInTaskbar(bool shows)
{
    if (m_showsInTaskbar == shows)
        return;
    m_showsInTaskbar = shows;
    emit changed(shows);
}

void TaskbarPolicy::apply(QWidget *window) const
{
    if (!window || !window->isWindow())
        return;
    const Qt::WindowFlags flags = window->windowFlags();
    const Qt::WindowType type = m_showsInTaskbar ? Qt::Window : Qt::Tool;
    // macOS hides tool windows while the application is inactive unless told otherwise.
    window->setAttribute(Qt::WA_MacAlwaysShowToolWindow, type == Qt::Tool);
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
