#pragma once

#include <QHash>
#include <QSizeF>
#include <QString>

// The physical sizes the X server's RandR monitors and outputs report, in millimetres, by the
// names Qt gives its screens. Qt makes a size up at 96 dpi for a display that reports none (as
// projectors, virtual machines and Xvfb do); this tells the two apart. A name that reports no
// size maps to an empty size; a name the server does not know is left out.
namespace ScreenSizesX11 {
QHash<QString, QSizeF> reported();
}
