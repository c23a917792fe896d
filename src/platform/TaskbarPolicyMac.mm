#include "platform/TaskbarPolicy.h"

#include <AppKit/AppKit.h>
#include <QWidget>

void TaskbarPolicy::apply(QWidget *window) const
{
    if (!window || !window->isWindow())
        return;
    // The Dock icon belongs to the application, not to a window: panels stay floating tool
    // windows either way, and tool windows would hide whenever the program is inactive.
    window->setAttribute(Qt::WA_MacAlwaysShowToolWindow, true);
}

void TaskbarPolicy::applyToApplication() const
{
    const NSApplicationActivationPolicy wanted = m_showsInTaskbar
                                                     ? NSApplicationActivationPolicyRegular
                                                     : NSApplicationActivationPolicyAccessory;
    // NSApp exists once QApplication does; before that there is nothing to set.
    if (NSApp && NSApp.activationPolicy != wanted)
        [NSApp setActivationPolicy:wanted];
}
