/*
 * Writes and reads the icns container. `fromSvg` renders the SVG once for each entry of
 * `standardEntries` as a PNG. Each PNG gets an 8-byte header of type plus big-endian length, and
 * the whole body gets an 'icns' header whose length covers the entire file. `read` walks the same
 * layout back, checking each length against the bytes left before slicing, and returns nothing on
 * any mismatch.
 */
#include "IcnsFile.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

namespace {
// Every header is 4 type bytes plus a 4-byte length, and every length counts these 8 bytes.
constexpr int HeaderSize = 8;

void appendHeader(QByteArray &out, const QByteArray &type, quint32 length)
{
    out.append(type);
    char size[4];
    qToBigEndian(length, size);
    out.append(size, 4);
}

QByteArray pngOf(QSvgRenderer &renderer, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
} // namespace

namespace IcnsFile {

QList<Entry> standardEntries()
{
    // 16@2x, 32@2x, 128, 256, 512, 128@2x, 256@2x, 512@2x.
    return {{"ic11", 32},  {"ic12", 64},  {"ic07", 128}, {"ic08", 256},
            {"ic09", 512}, {"ic13", 256}, {"ic14", 512}, {"ic10", 1024}};
}

std::optional<QByteArray> fromSvg(const QString &svgPath)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return std::nullopt;
    QByteArray body;
    for (const Entry &entry : standardEntries()) {
        const QByteArray png = pngOf(renderer, entry.pixels);
        // A 5000-byte PNG gets the length 5008.
        appendHeader(body, entry.type, quint32(HeaderSize + png.size()));
        body.append(png);
    }
    QByteArray file;
    // The outer length is 8 plus the body, which is the size of the whole file.
    appendHeader(file, "icns", quint32(HeaderSize + body.size()));
    file.append(body);
    return file;
}

std::optional<QList<Image>> read(const QByteArray &data)
{
    const auto lengthAt = [&data](qsizetype offset) {
        // The length sits 4 bytes after the type at `offset`.
        return qsizetype(qFromBigEndian<quint32>(data.constData() + offset + 4));
    };
    // The size check comes first so that `lengthAt(0)` reads inside the data.
    if (data.size() < HeaderSize || !data.startsWith("icns") || lengthAt(0) != data.size())
        return std::nullopt;
    QList<Image> images;
    for (qsizetype offset = HeaderSize; offset < data.size();) {
        // At least 8 bytes must remain before an entry header can be read.
        if (data.size() - offset < HeaderSize)
            return std::nullopt;
        const qsizetype length = lengthAt(offset);
        // A length under 8 would leave `offset` stuck or step backwards, and one past the end
        // would overrun, so both are refused.
        if (length < HeaderSize || length > data.size() - offset)
            return std::nullopt;
        const QByteArray payload = data.mid(offset + HeaderSize, length - HeaderSize);
        // A payload that is not a valid PNG still yields an entry, holding a null QImage.
        images.append({data.mid(offset, 4), QImage::fromData(payload, "PNG")});
        offset += length;
    }
    return images;
}

} // namespace IcnsFile
