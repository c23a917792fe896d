#include "platform/Desktop.h"

#include "platform/QtDesktop.h"

#ifdef LINNARO_X11
#include "platform/DesktopX11.h"
#endif

std::unique_ptr<Desktop> createDesktop(QObject *parent)
{
#ifdef LINNARO_X11
    if (DesktopX11::isAvailable())
        return std::make_unique<DesktopX11>(parent);
#endif
    return std::make_unique<QtDesktop>(parent);
}
