#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

// The macOS icon container (.icns): a big-endian header ('icns', total length) followed by
// entries (type, length, data). Every entry written here holds a PNG image.
namespace IcnsFile {
struct Entry {
    QByteArray type; // four characters, e.g. "ic07"
    int pixels = 0;  // the square image's side
};

// The PNG entry types the Dock and Finder read, from 32 to 1024 pixels.
QList<Entry> standardEntries();

// The container holding one PNG per entry, each drawn from the SVG at that entry's size.
// Nothing when the SVG cannot be read.
std::optional<QByteArray> fromSvg(const QString &svgPath);

struct Image {
    QByteArray type;
    QImage image;
};
// Reads a container back; nothing when its header or an entry's length is not what it says.
std::optional<QList<Image>> read(const QByteArray &data);
} // namespace IcnsFile
