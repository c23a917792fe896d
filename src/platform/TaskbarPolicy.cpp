/*
 * Stores a changed policy, applies it, then announces it.
 */
#include "platform/TaskbarPolicy.h"

void TaskbarPolicy::setShowsInTaskbar(bool shows)
{
    if (m_showsInTaskbar == shows)
        return;
    m_showsInTaskbar = shows;
    applyToApplication();
    emit changed(shows);
}
