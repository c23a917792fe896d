#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

// The program's one look: the two accent colours, the dark-scheme text colours and the system
// font at the sizes views ask for. Sizes are in points, which are Qt logical pixels.
namespace Theme {

// sRGB (0.36, 0.88, 1.0).
QColor cyan();
// sRGB (0.64, 0.46, 1.0).
QColor violet();

// `colour` with its opacity multiplied by `opacity` (0...1).
QColor withOpacity(QColor colour, qreal opacity);
// White at an opacity, the most common fill and stroke of the dark cards.
QColor white(qreal opacity = 1.0);
// Text colours of the dark scheme: primary labels and the secondary style.
QColor primaryText();
QColor secondaryText();

// The panels' dark scheme for the standard widgets they open (menus, tool tips).
QPalette darkPalette();

// WCAG relative luminance of an opaque colour, 0 (black) ... 1 (white).
qreal relativeLuminance(const QColor &colour);
// WCAG contrast ratio of two opaque colours, 1 ... 21.
qreal contrastRatio(const QColor &a, const QColor &b);
// `preferred`, or the nearest mix of it towards `strong` that keeps `minimum` contrast on the
// opaque `background` (text that must read wherever it is drawn, such as a light desktop menu).
QColor readableOn(const QColor &preferred, const QColor &strong, const QColor &background,
                  qreal minimum = 4.5);

enum class FontDesign { Default, Monospaced };

// The system font at `size` points. Monospaced uses the desktop's fixed-pitch family.
QFont font(qreal size, QFont::Weight weight = QFont::Normal,
           FontDesign design = FontDesign::Default);

} // namespace Theme
