/*
 * Builds an icns file from the program's SVG icon and reads it back with IcnsFile::read. The
 * entries must come in the order given by standardEntries, with the types and pixel sizes it
 * lists, and each must hold a painted picture. read must refuse bytes whose length fields disagree
 * with the data, and fromSvg must give nothing for a file that cannot be read.
 */
#include "IcnsFile.h"

#include <QSet>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

TEST(IcnsFile, HoldsEveryStandardSizeAsAPngOfThatSize)
{
    const std::optional<QByteArray> icns = IcnsFile::fromSvg(QStringLiteral(LINNARO_ICON_SVG));
    ASSERT_TRUE(icns.has_value());
    const std::optional<QList<IcnsFile::Image>> images = IcnsFile::read(*icns);
    ASSERT_TRUE(images.has_value());

    const QList<IcnsFile::Entry> expected = IcnsFile::standardEntries();
    // The counts match and entries are compared by index, so the file must keep the list's order
    // and not just its contents.
    ASSERT_EQ(images->size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].type.toStdString());
        const QImage &image = (*images)[i].image;
        EXPECT_EQ((*images)[i].type, expected[i].type);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(expected[i].pixels, expected[i].pixels));
        // The drawing itself, not an empty canvas: the centre of the icon is painted.
        EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0);
    }
}

TEST(IcnsFile, TypesAreTheOnesMacOsReadsAsPng)
{
    QSet<QByteArray> types;
    for (const IcnsFile::Entry &entry : IcnsFile::standardEntries())
        types.insert(entry.type);
    EXPECT_EQ(types,
              (QSet<QByteArray>{"ic07", "ic08", "ic09", "ic10", "ic11", "ic12", "ic13", "ic14"}));
}

TEST(IcnsFile, ReadRefusesALengthThatDoesNotMatch)
{
    QByteArray icns = *IcnsFile::fromSvg(QStringLiteral(LINNARO_ICON_SVG));
    ASSERT_TRUE(IcnsFile::read(icns).has_value());

    // Dropping the last byte leaves the header's total length larger than the bytes present.
    QByteArray truncated = icns.left(icns.size() - 1);
    EXPECT_FALSE(IcnsFile::read(truncated).has_value());

    // The total says what the file holds, but the first entry claims more than is left.
    QByteArray overlong = icns;
    // Bytes 12 to 15 are the first entry's length, after the 8-byte file header and that entry's
    // 4-byte type. Writing the whole file's size there makes the entry run past the end while the
    // total stays right.
    qToBigEndian(quint32(icns.size()), overlong.data() + 12);
    EXPECT_FALSE(IcnsFile::read(overlong).has_value());

    // Four bytes are too few even for the 8-byte header.
    EXPECT_FALSE(IcnsFile::read(QByteArray("icon", 4)).has_value());
}

TEST(IcnsFile, AnUnreadableSvgGivesNothing)
{
    EXPECT_FALSE(IcnsFile::fromSvg(QStringLiteral("/nonexistent/linnaro.svg")).has_value());
}

} // namespace
