/*
 * Draws soft shadows by filling the shape into an 8-bit alpha mask at device resolution, blurring
 * it and tinting it with the colour. The blur runs three box passes per axis, which approximates a
 * Gaussian. paint takes the pixel density from deviceScale and calls render. render sizes the
 * image to the offset shape's bounds plus reach(), aligned to whole device pixels, and reports the
 * logical origin where it must be drawn.
 */
#include "theme/SoftShadow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kBoxPasses = 3;
// Sigma of the Gaussian for a given shadow radius.
constexpr qreal kSigmaPerRadius = 0.5;
// A Gaussian is invisible beyond three sigma.
constexpr qreal kReachPerSigma = 3.0;

// Box widths whose repeated application approximates a Gaussian of `sigma`.
std::array<int, kBoxPasses> boxWidths(qreal sigma)
{
    // Three boxes of width w give a variance of about 3(w²-1)/12, which sets the ideal width. For
    // sigma 4: ideal ≈ 8.06, lower 7, upper 9, mIdeal = (192-147-84-9)/(-32) = 1.5, m = 2, and the
    // widths are {7, 7, 9}.
    const qreal ideal = std::sqrt(12.0 * sigma * sigma / kBoxPasses + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    const qreal mIdeal = (12.0 * sigma * sigma - kBoxPasses * lower * lower -
                          4.0 * kBoxPasses * lower - 3.0 * kBoxPasses) /
                         (-4.0 * lower - 4.0);
    const int m = int(std::lround(mIdeal));
    std::array<int, kBoxPasses> widths{};
    for (int i = 0; i < kBoxPasses; ++i)
        widths[i] = i < m ? lower : upper;
    return widths;
}

// One running-sum box pass over `count` samples spaced `stride` apart; outside is zero.
void boxLine(uchar *data, int count, int stride, int radius, std::vector<int> &scratch)
{
    // The samples are copied first because the pass overwrites them in place while the window
    // still needs the originals.
    scratch.resize(count);
    for (int i = 0; i < count; ++i)
        scratch[i] = data[i * stride];
    const int width = 2 * radius + 1;
    int sum = 0;
    // The window centred on sample 0 covers samples 0..radius; its left half lies outside and
    // counts as zero.
    for (int i = 0; i <= std::min(radius, count - 1); ++i)
        sum += scratch[i];
    for (int i = 0; i < count; ++i) {
        // Adding width/2 rounds to nearest. For width 3 and sum 4, (4+1)/3 = 1.
        data[i * stride] = uchar((sum + width / 2) / width);
        // After writing sample i, the window slides to i+1: it adds the sample entering on the
        // right and drops the one leaving on the left.
        const int add = i + radius + 1;
        const int drop = i - radius;
        if (add < count)
            sum += scratch[add];
        if (drop >= 0)
            sum -= scratch[drop];
    }
}

} // namespace

namespace SoftShadow {

qreal reach(qreal radius)
{
    // With radius 8, sigma is 4 and the reach is 12 units. A negative radius reaches 0.
    return std::max(0.0, radius) * kSigmaPerRadius * kReachPerSigma;
}

void blurAlpha(QImage &mask, qreal sigma)
{
    if (sigma <= 0 || mask.isNull())
        return;
    if (mask.format() != QImage::Format_Alpha8)
        mask = mask.convertToFormat(QImage::Format_Alpha8);
    const int w = mask.width();
    const int h = mask.height();
    std::vector<int> scratch;
    for (int box : boxWidths(sigma)) {
        // A box of width 1 leaves the mask unchanged, so it is skipped.
        const int radius = (box - 1) / 2;
        if (radius == 0)
            continue;
        for (int y = 0; y < h; ++y)
            boxLine(mask.scanLine(y), w, 1, radius, scratch);
        const qsizetype bpl = mask.bytesPerLine();
        uchar *bits = mask.bits();
        // Columns step by bytesPerLine rather than the width, because rows may be padded.
        for (int x = 0; x < w; ++x)
            boxLine(bits + x, h, int(bpl), radius, scratch);
    }
}

QImage render(const QPainterPath &shape, const QColor &colour, qreal radius, QPointF offset,
              qreal scale, QPointF *origin)
{
    const qreal margin = reach(radius);
    const QRectF area =
        shape.boundingRect().translated(offset).adjusted(-margin, -margin, margin, margin);
    // Align the image to device pixels so it lands sharply where it is drawn.
    const QPointF deviceTopLeft(std::floor(area.left() * scale), std::floor(area.top() * scale));
    // Rounding the far edges up and the near edges down covers every partly touched device pixel.
    const QSize size(int(std::ceil(area.right() * scale) - deviceTopLeft.x()),
                     int(std::ceil(area.bottom() * scale) - deviceTopLeft.y()));
    // The origin is set even when an empty image is returned.
    if (origin)
        *origin = deviceTopLeft / scale;
    if (size.isEmpty() || colour.alpha() == 0)
        return {};

    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        // These transforms map a logical point p to (p + offset) * scale - deviceTopLeft in the
        // mask.
        p.translate(-deviceTopLeft);
        p.scale(scale, scale);
        p.translate(offset);
        p.fillPath(shape, Qt::black);
    }
    // Sigma is scaled into device pixels to match the mask.
    blurAlpha(mask, radius * kSigmaPerRadius * scale);

    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    // Scaling all four premultiplied channels by the mask alpha keeps every pixel validly
    // premultiplied.
    const QRgb premultiplied = qPremultiply(colour.rgba());
    for (int y = 0; y < size.height(); ++y) {
        const uchar *in = mask.constScanLine(y);
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const uint a = in[x];
            out[x] = a == 0
                         ? 0
                         : qRgba(qRed(premultiplied) * a / 255, qGreen(premultiplied) * a / 255,
                                 qBlue(premultiplied) * a / 255, qAlpha(premultiplied) * a / 255);
        }
    }
    // With the ratio set, drawImage in logical coordinates draws the image at its logical size.
    result.setDevicePixelRatio(scale);
    return result;
}

void paint(QPainter &painter, const QPainterPath &shape, const QColor &colour, qreal radius,
           QPointF offset)
{
    QPointF origin;
    const QImage image = render(shape, colour, radius, offset, deviceScale(painter), &origin);
    if (!image.isNull())
        painter.drawImage(origin, image);
}

qreal deviceScale(const QPainter &painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QTransform &t = painter.worldTransform();
    // The square root of the determinant is the average linear scale of the world transform, so a
    // rotation counts as 1. A singular transform falls back to 1. A 2x screen with a 1.5x world
    // scale gives 3. The 0.01 floor keeps render's division and image size finite.
    const qreal world = std::sqrt(std::abs(t.determinant()));
    return std::max(0.01, ratio * (world > 0 ? world : 1.0));
}

} // namespace SoftShadow
