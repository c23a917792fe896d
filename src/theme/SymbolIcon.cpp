#include "theme/SymbolIcon.h"

#include "theme/SoftShadow.h"

#include <QCache>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

// The icons are compiled into this static library; registering them here also keeps the linker
// from dropping them. (The macro must be used outside any namespace.)
static void initThemeResources()
{
    Q_INIT_RESOURCE(theme);
}

namespace {

const QString kFolder = QStringLiteral(":/linnaro/symbols/");
// The icons are drawn with this stroke width in their 24-unit box; other weights substitute it.
const QByteArray kDrawnStroke = QByteArrayLiteral("stroke-width=\"2\"");
// A symbol beside text is about as tall as the text's em box plus a little, like the glyphs it
// replaces.
constexpr qreal kBoxPerPoint = 1.2;
constexpr int kCacheBytes = 8 * 1024 * 1024;
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64};

// Parsed icons and tinted renderings. Pixmaps must not outlive the application object, so the
// caches are dropped when it goes.
struct Caches {
    QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    QCache<QString, QPixmap> pixmaps{kCacheBytes};
};

Caches *s_caches = nullptr;

void dropCaches()
{
    delete s_caches;
    s_caches = nullptr;
}

Caches &caches()
{
    if (!s_caches) {
        initThemeResources();
        s_caches = new Caches;
        qAddPostRoutine(dropCaches);
    }
    return *s_caches;
}

qreal strokeWidth(SymbolWeight weight)
{
    switch (weight) {
    case SymbolWeight::Light:
        return 1.5;
    case SymbolWeight::Regular:
        return 1.8;
    case SymbolWeight::Medium:
        return 2.0;
    case SymbolWeight::Semibold:
        return 2.2;
    case SymbolWeight::Bold:
        return 2.5;
    case SymbolWeight::Heavy:
        return 2.8;
    }
    return 2.0;
}

QSvgRenderer *renderer(const QString &name, SymbolWeight weight)
{
    auto &renderers = caches().renderers;
    const QString key = name + QLatin1Char('/') + QString::number(int(weight));
    if (auto found = renderers.constFind(key); found != renderers.constEnd())
        return found->get();
    std::shared_ptr<QSvgRenderer> made;
    // Names are looked up literally; a path in a name cannot reach another resource.
    if (!name.isEmpty() && !name.contains(QLatin1Char('/'))) {
        QFile file(kFolder + name + QStringLiteral(".svg"));
        if (file.open(QIODevice::ReadOnly)) {
            QByteArray svg = file.readAll();
            svg.replace(kDrawnStroke, QByteArrayLiteral("stroke-width=\"") +
                                          QByteArray::number(strokeWidth(weight)) + '"');
            auto candidate = std::make_shared<QSvgRenderer>(svg);
            if (candidate->isValid())
                made = std::move(candidate);
        }
    }
    renderers.insert(key, made);
    return made.get();
}

// Renders the symbol into `deviceSize` pixels, every painted pixel replaced by `colour`.
QImage tinted(QSvgRenderer &svg, const QSize &deviceSize, const QColor &colour)
{
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(deviceSize)));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

} // namespace

QStringList SymbolIcon::names()
{
    caches();
    QStringList result;
    const QStringList files =
        QDir(kFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        result << file.chopped(4);
    return result;
}

bool SymbolIcon::has(const QString &name)
{
    return renderer(name, SymbolWeight::Regular) != nullptr;
}

QPixmap SymbolIcon::pixmap(const QString &name, const QSize &size, const QColor &colour,
                           qreal devicePixelRatio, SymbolWeight weight)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const QSize deviceSize = (QSizeF(size) * ratio).toSize();
    if (deviceSize.isEmpty() || colour.alpha() == 0)
        return {};
    QSvgRenderer *svg = renderer(name, weight);
    if (!svg)
        return {};
    const QString key = QStringLiteral("%1 %2x%3 %4 %5 %6")
                            .arg(name)
                            .arg(deviceSize.width())
                            .arg(deviceSize.height())
                            .arg(colour.rgba(), 8, 16)
                            .arg(ratio)
                            .arg(int(weight));
    auto &cache = caches().pixmaps;
    if (const QPixmap *cached = cache.object(key))
        return *cached;
    QPixmap result = QPixmap::fromImage(tinted(*svg, deviceSize, colour));
    result.setDevicePixelRatio(ratio);
    const qsizetype bytes = qsizetype(deviceSize.width()) * deviceSize.height() * 4;
    if (bytes <= kCacheBytes)
        cache.insert(key, new QPixmap(result), int(bytes));
    return result;
}

bool SymbolIcon::paint(QPainter &painter, const QRectF &rect, const QString &name,
                       const QColor &colour, SymbolWeight weight)
{
    if (!has(name))
        return false;
    const qreal scale = SoftShadow::deviceScale(painter);
    // Whole device pixels, so the cached rendering is drawn without resampling.
    const QSizeF deviceSize(std::max(1.0, std::round(rect.width() * scale)),
                            std::max(1.0, std::round(rect.height() * scale)));
    const QSizeF logical = deviceSize / scale;
    const QRectF target(rect.center() - QPointF(logical.width(), logical.height()) / 2, logical);
    const QPixmap image = pixmap(name, deviceSize.toSize(), colour, 1.0, weight);
    if (!image.isNull())
        painter.drawPixmap(target, image, QRectF(image.rect()));
    return true;
}

QSizeF SymbolIcon::boxForFontSize(qreal pointSize)
{
    return {pointSize * kBoxPerPoint, pointSize * kBoxPerPoint};
}

QIcon SymbolIcon::icon(const QString &name, const QColor &colour, SymbolWeight weight)
{
    QIcon result;
    for (int size : kIconSizes) {
        const QPixmap image = pixmap(name, QSize(size, size), colour, 1.0, weight);
        if (!image.isNull())
            result.addPixmap(image);
    }
    return result;
}
