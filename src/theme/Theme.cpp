#include "theme/Theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

constexpr float kCyan[] = {0.36f, 0.88f, 1.0f};
constexpr float kViolet[] = {0.64f, 0.46f, 1.0f};
// The dark scheme's label colours: white at these opacities.
constexpr qreal kPrimaryTextOpacity = 0.85;
constexpr qreal kSecondaryTextOpacity = 0.55;
// Points per inch; Qt turns a point size into pixels with the screen's logical DPI.
constexpr qreal kPointsPerInch = 72.0;

qreal logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0.0 ? dpi : kPointsPerInch;
}

} // namespace

namespace Theme {

QColor cyan()
{
    static const QColor colour = QColor::fromRgbF(kCyan[0], kCyan[1], kCyan[2]);
    return colour;
}

QColor violet()
{
    static const QColor colour = QColor::fromRgbF(kViolet[0], kViolet[1], kViolet[2]);
    return colour;
}

QColor withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(std::clamp(colour.alphaF() * opacity, 0.0, 1.0)));
    return colour;
}

QColor white(qreal opacity)
{
    return withOpacity(Qt::white, opacity);
}

QColor primaryText()
{
    return white(kPrimaryTextOpacity);
}

QColor secondaryText()
{
    return white(kSecondaryTextOpacity);
}

QFont font(qreal size, QFont::Weight weight, FontDesign design)
{
    QFont result = design == FontDesign::Monospaced
                       ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                       : QGuiApplication::font();
    if (design == FontDesign::Monospaced) {
        result.setStyleHint(QFont::Monospace);
        result.setFixedPitch(true);
    }
    // A point of the look is one logical pixel, whatever DPI the desktop reports.
    result.setPointSizeF(size * kPointsPerInch / logicalDpi());
    result.setWeight(weight);
    return result;
}

} // namespace Theme
