/*
 * Checks records that carry a shape: boxes with a height, free lines with an angle, and plain
 * lines. A fixture file must decode and encode back to the same bytes through both the fast reader
 * and writer and the JSON-document pair. Odd height or angle keys must be treated the same way by
 * Measurement::fromJson and the fast reader. LengthText must render each shape in one form.
 */
#include "store/HistoryFileFormat.h"
#include "store/LengthText.h"
#include "store/Measurement.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// SHAPES_FIXTURE is a macro holding the fixture's path. An unreadable file yields empty bytes,
// which makes the assertions below fail.
QByteArray fixture()
{
    QFile file(QStringLiteral(SHAPES_FIXTURE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A minimal line record in points with no shape keys; each case extends it with one key.
QJsonObject baseRecord()
{
    return QJsonDocument::fromJson(R"({"id":"0B1C9E8A-5D4F-4C3B-9A2E-1F0D8C7B6A51",
        "date":"2026-12-16T21:40:00Z","axis":"horizontal","value":320,"note":"","unit":"pt"})")
        .object();
}

} // namespace

TEST(MeasurementShapes, TheFileWithShapesReadsAndWritesBackByteForByte)
{
    const QByteArray bytes = fixture();
    const std::optional<QList<Measurement>> items = HistoryFileFormat::decode(bytes);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 5);
    using Kind = Measurement::Kind;
    EXPECT_EQ(items->at(0).kind(), Kind::Box);
    EXPECT_EQ(items->at(1).kind(), Kind::Free);
    EXPECT_EQ(items->at(2).kind(), Kind::Box);
    EXPECT_EQ(items->at(3).kind(), Kind::Free);
    EXPECT_EQ(items->at(4).kind(), Kind::Line);
    EXPECT_EQ(items->at(0).heightLength, (RealLength{63.5, QStringLiteral("mm")}));
    // Encoding the decoded records must reproduce the fixture exactly, so the file fixes the
    // writer's field order, number formatting and whitespace.
    EXPECT_EQ(HistoryFileFormat::encode(*items), bytes);
    // The fast reader and the JSON tree agree, and so do the two writers.
    EXPECT_EQ(HistoryFileFormat::decodeThroughJsonDocument(bytes), items);
    EXPECT_EQ(HistoryFileFormat::encodeThroughJsonDocument(*items), bytes);
}

TEST(MeasurementShapes, OddShapeKeysAreLeftOutAndTheRecordStays)
{
    // A height that is text, zero, negative or fractional is dropped while the record itself
    // stays. An angle is normalised: 390.04 reads as 30.0, -180 reads as 180, and 12.345 reads as
    // 12.3.
    const struct {
        const char *name;
        const char *key;
        QJsonValue value;
        std::optional<qint64> height;
        std::optional<double> angle;
    } cases[] = {
        {"height of text", "height", QStringLiteral("240"), std::nullopt, std::nullopt},
        {"height of zero", "height", 0, std::nullopt, std::nullopt},
        {"negative height", "height", -4, std::nullopt, std::nullopt},
        {"fractional height", "height", 2.5, std::nullopt, std::nullopt},
        {"angle of text", "angle", QStringLiteral("30"), std::nullopt, std::nullopt},
        {"angle beyond a turn", "angle", 390.04, std::nullopt, 30.0},
        {"angle of -180 reads as 180", "angle", -180, std::nullopt, 180.0},
        {"angle with more decimals", "angle", 12.345, std::nullopt, 12.3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject object = baseRecord();
        object.insert(QLatin1String(c.key), c.value);
        const std::optional<Measurement> tree = Measurement::fromJson(object);
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->height, c.height);
        EXPECT_EQ(tree->angle, c.angle);
        // The same object is wrapped in a one-element array so that the fast reader parses it as a
        // history file and must agree with fromJson.
        const QByteArray file = QJsonDocument(QJsonArray{object}).toJson();
        const std::optional<QList<Measurement>> fast = HistoryFileFormat::decode(file);
        ASSERT_TRUE(fast);
        ASSERT_EQ(fast->size(), 1);
        EXPECT_EQ(fast->first(), *tree);
    }
}

TEST(MeasurementShapes, EveryPlaceReadsOneFormOfEachShape)
{
    // Both records start from the same base: free drops the height and sets an angle, so the two
    // shapes' texts can be compared side by side.
    Measurement box = *Measurement::fromJson(baseRecord());
    box.height = 240;
    Measurement free = box;
    free.height.reset();
    free.value = 151;
    free.angle = 30.0;
    const struct {
        const char *name;
        Measurement record;
        std::optional<RealUnit> chosen;
        const char *text;
    } cases[] = {
        {"box in points", box, std::nullopt, "320×240pt"},
        {"box without lengths in millimetres stays in points", box, RealUnit::Millimetres,
         "320×240pt"},
        {"free line", free, std::nullopt, "151pt at 30.0°"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LengthText::ofRecord(c.record, c.chosen).text(), QString::fromUtf8(c.text));
    }
    // Once both lengths are set, a chosen physical unit shows them, while copyText still gives the
    // size in points.
    box.length = RealLength{84.66, QStringLiteral("mm")};
    box.heightLength = RealLength{63.5, QStringLiteral("mm")};
    EXPECT_EQ(LengthText::ofRecord(box, RealUnit::Millimetres).text(),
              QString::fromUtf8("84.7×63.5mm"));
    EXPECT_EQ(LengthText::ofRecord(box, RealUnit::Centimetres).text(),
              QString::fromUtf8("8.47×6.35cm"));
    EXPECT_EQ(box.copyText(), QString::fromUtf8("320×240pt"));
}
