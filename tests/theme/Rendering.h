#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <ostream>

// Offscreen renderings for the theme's widget tests: what a person would see, pixel by pixel.
namespace Rendering {

// A transparent image of `size` logical pixels at `ratio` device pixels each, painted by `draw`.
inline QImage paint(QSize size, const std::function<void(QPainter &)> &draw, qreal ratio = 1.0)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw(p);
    return image;
}

// The widget and its children as they paint themselves, with nothing behind them.
inline QImage widget(QWidget &w)
{
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

inline int count(const QImage &image, const std::function<bool(const QColor &)> &match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += match(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

inline int maxAlpha(const QImage &image, const QRect &area)
{
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, image.pixelColor(x, y).alpha());
    return best;
}

inline bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

inline bool isCyanish(const QColor &c)
{
    return c.alpha() > 0 && c.blue() > c.red() + 60 && c.green() > c.red() + 50;
}

} // namespace Rendering

inline std::ostream &operator<<(std::ostream &out, const QColor &c)
{
    return out << "rgba(" << c.red() << ", " << c.green() << ", " << c.blue() << ", " << c.alpha()
               << ")";
}
