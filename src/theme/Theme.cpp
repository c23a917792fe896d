/*
 * Defines the program's colours, dark palette, contrast helpers and fonts. The accent colours are
 * built once as function-local statics. The text colours are white with reduced opacity from
 * withOpacity. readableOn uses contrastRatio, which uses relativeLuminance, to find a text colour
 * that keeps a minimum WCAG contrast. font converts the look's sizes so that one point is one
 * logical pixel.
 */
#include "theme/Theme.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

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
    // Without a screen or a positive DPI, 72 is used, which makes the point conversion in font() a
    // factor of 1.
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
    // The existing alpha is multiplied rather than replaced, so alpha 0.5 at opacity 0.5 becomes
    // 0.25. Results above 1 clamp to 1.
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

QPalette darkPalette()
{
    QPalette palette;
    const QColor base = QColor::fromRgbF(0.11f, 0.14f, 0.19f);
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
        palette.setColor(role, base);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        palette.setColor(role, primaryText());
    palette.setColor(QPalette::Highlight, withOpacity(cyan(), 0.35));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Light, white(0.12));
    palette.setColor(QPalette::Midlight, white(0.08));
    palette.setColor(QPalette::Mid, white(0.1));
    palette.setColor(QPalette::Dark, QColor::fromRgbF(0.06f, 0.08f, 0.12f));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Disabled text uses the secondary white, dimmer than the primary labels.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, secondaryText());
    return palette;
}

qreal relativeLuminance(const QColor &colour)
{
    const auto linear = [](qreal c) {
        // Undoes the sRGB transfer curve, turning each channel into linear light before weighting.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

qreal contrastRatio(const QColor &a, const QColor &b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    // The 0.05 terms keep black from dividing by zero. White on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &preferred, const QColor &strong, const QColor &background,
                  qreal minimum)
{
    constexpr int Steps = 20;
    // A translucent colour reads as it lands on the background.
    const QColor back = background.toRgb();
    const QColor seen = preferred.toRgb();
    // Composites the preferred colour over the background by its alpha, so `from` is the opaque
    // colour the eye actually sees.
    const auto over = [&](qreal c, qreal b) { return c * seen.alphaF() + b * (1 - seen.alphaF()); };
    const QColor from = QColor::fromRgbF(float(over(seen.redF(), back.redF())),
                                         float(over(seen.greenF(), back.greenF())),
                                         float(over(seen.blueF(), back.blueF())));
    const QColor to = strong.toRgb();
    // t runs 0, 0.05, … 0.95, and step 0 tests the composited preferred colour itself. The first
    // mix that reaches the minimum is returned as an opaque colour. If none does, `strong` is
    // returned without being checked.
    for (int step = 0; step < Steps; ++step) {
        const qreal t = qreal(step) / Steps;
        const QColor mixed =
            QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                             float(from.greenF() + (to.greenF() - from.greenF()) * t),
                             float(from.blueF() + (to.blueF() - from.blueF()) * t));
        if (contrastRatio(mixed, background) >= minimum)
            return mixed;
    }
    return to;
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
