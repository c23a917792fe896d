/*
 * Checks Measurement's value behaviour, its text helpers and its JSON form. Most tests start from
 * the fixed record that sample() builds and change one field. They then compare copies, write the
 * record with toJson, or read it back through fromJson, which returns an empty optional when an
 * object can't be read. Hand-built and altered objects probe which keys and value types fromJson
 * accepts or refuses. formatDate and parseDate are tested on their own for UTC text with whole
 * seconds, and the optional real-world length is checked to round-trip and to be dropped, not
 * fatal, when malformed.
 */
#include "store/Measurement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Written in lower case here. The JSON test expects toJson to give it in upper case, and the
// reading test expects the lower-case text to parse to this same id.
const QUuid SampleId = QUuid::fromString(QStringLiteral("6f1c2b7e-9d0a-4c3b-8e21-5a7f0d4c9b12"));

// Returns the same record on every call, so comparing a read-back or altered copy against a fresh
// sample() checks every field at once. Its length is absent, which the length test relies on.
Measurement sample()
{
    return Measurement{SampleId,
                       QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC),
                       Axis::Vertical,
                       240,
                       QStringLiteral("gutter"),
                       QStringLiteral("px")};
}

// A parse error yields a null document whose object() is empty, so bad text reaches fromJson as an
// empty object rather than failing here.
QJsonObject objectFrom(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST(Measurement, DisplayAndCopyTextCountAnAbsentUnitAsPoints)
{
    Measurement m = sample();
    EXPECT_EQ(m.displayUnit(), "px");
    EXPECT_EQ(m.copyText(), "240px");
    m.unit.reset();
    // With no unit, displayUnit falls back to "pt", so an absent unit and an explicit "pt" give
    // the same copy text, "240pt", even though the two records compare unequal.
    EXPECT_EQ(m.displayUnit(), "pt");
    EXPECT_EQ(m.copyText(), "240pt");
    m.unit = QStringLiteral("pt");
    EXPECT_EQ(m.copyText(), "240pt");
}

TEST(Measurement, EqualityUsesEveryFieldWhileIdentityIsTheId)
{
    const Measurement a = sample();
    Measurement b = a;
    EXPECT_EQ(a, b);
    b.note = QStringLiteral("other");
    EXPECT_NE(a, b);
    // The id is unchanged while == fails, so code that tracks a record across edits has to match
    // ids, not compare whole records.
    EXPECT_EQ(a.id, b.id);

    Measurement noUnit = a;
    noUnit.unit.reset();
    Measurement pointUnit = a;
    pointUnit.unit = QStringLiteral("pt");
    Measurement alsoNoUnit = noUnit;
    // Equality looks at the optional itself: absent and "pt" differ although they display alike.
    EXPECT_NE(noUnit, pointUnit);
    EXPECT_EQ(noUnit, alsoNoUnit);
}

TEST(Measurement, JsonObjectHasTheSixKeysWithUpperCaseIdAndUtcDate)
{
    const QJsonObject object = sample().toJson();
    // Upper case, hyphenated and without braces.
    EXPECT_EQ(object.value("id").toString(), "6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12");
    // Converted to UTC, with a Z suffix and no fractional seconds.
    EXPECT_EQ(object.value("date").toString(), "2025-03-14T09:26:53Z");
    EXPECT_EQ(object.value("axis").toString(), "vertical");
    EXPECT_EQ(object.value("value").toInteger(), 240);
    EXPECT_EQ(object.value("note").toString(), "gutter");
    EXPECT_EQ(object.value("unit").toString(), "px");
    // Exactly six keys, so an absent length adds no key.
    EXPECT_EQ(object.size(), 6);
    EXPECT_EQ(Measurement::fromJson(object), sample());
}

TEST(Measurement, AbsentUnitIsLeftOutAndReadsBackAbsent)
{
    Measurement m = sample();
    m.unit.reset();
    const QJsonObject object = m.toJson();
    // An absent unit is omitted, not written as null. Reading it back leaves the unit absent, and
    // the copy text falls back to points.
    EXPECT_FALSE(object.contains("unit"));
    const std::optional<Measurement> back = Measurement::fromJson(object);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->unit.has_value());
    EXPECT_EQ(back->copyText(), "240pt");
}

// Key order does not matter, an unknown key such as colour is ignored, a null unit reads as
// absent, and an empty note is a valid note.
TEST(Measurement, ReadingAcceptsLowerCaseIdsNullUnitAndUnknownKeys)
{
    const std::optional<Measurement> m = Measurement::fromJson(objectFrom(R"({
        "note": "", "value": 12, "axis": "horizontal", "unit": null, "colour": "red",
        "id": "6f1c2b7e-9d0a-4c3b-8e21-5a7f0d4c9b12", "date": "2025-03-14T09:26:53Z"})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->id, SampleId);
    EXPECT_EQ(m->axis, Axis::Horizontal);
    EXPECT_EQ(m->value, 12);
    EXPECT_EQ(m->note, "");
    EXPECT_FALSE(m->unit.has_value());
}

TEST(Measurement, MissingOrMistypedRequiredKeysMakeTheObjectUnreadable)
{
    const QJsonObject good = sample().toJson();
    ASSERT_TRUE(Measurement::fromJson(good));

    // unit is not in this list, so it may be missing.
    const QStringList required = {"id", "date", "axis", "value", "note"};
    for (const QString &key : required) {
        // A fresh copy on each pass means exactly one key is missing at a time.
        QJsonObject missing = good;
        missing.remove(key);
        EXPECT_FALSE(Measurement::fromJson(missing)) << "without " << key.toStdString();
    }

    // The rows show what fromJson demands. The id must be a string in bare hyphenated UUID form,
    // with braces refused. The date must be a string with a T, whole seconds and a zone. The axis
    // must be the exact lower-case case name. The value must be a JSON integer, not text, a
    // fraction or null. The note must be a non-null string, and the unit, when present, a string
    // or null.
    const struct {
        const char *key;
        QJsonValue value;
    } mistyped[] = {
        {"id", 42},
        {"id", "not-a-uuid"},
        {"id", "{6f1c2b7e-9d0a-4c3b-8e21-5a7f0d4c9b12}"},
        {"date", 1710408413},
        {"date", "2025-03-14T09:26:53.250Z"},
        {"date", "2025-03-14 09:26:53Z"},
        {"axis", "Horizontal"},
        {"axis", "diagonal"},
        {"value", "240"},
        {"value", 240.5},
        {"value", QJsonValue::Null},
        {"note", QJsonValue::Null},
        {"note", 5},
        {"unit", 5},
        {"unit", true},
    };
    for (const auto &c : mistyped) {
        QJsonObject bad = good;
        // insert replaces the key already there, so only that one value is wrong.
        bad.insert(QLatin1String(c.key), c.value);
        // The value is wrapped in an array for the message because a QJsonDocument holds only an
        // object or an array.
        EXPECT_FALSE(Measurement::fromJson(bad))
            << c.key << " = " << QJsonDocument(QJsonArray{c.value}).toJson().toStdString();
    }
}

TEST(Measurement, DatesAreWrittenInUtcTruncatedToTheSecond)
{
    const QDateTime local(QDate(2025, 3, 14), QTime(10, 26, 53, 700), QTimeZone(3600));
    // 10:26:53.700 at +3600 seconds is 09:26:53.700 UTC; the .700 is cut off, not rounded up to
    // :54.
    EXPECT_EQ(Measurement::formatDate(local), "2025-03-14T09:26:53Z");
    // Year 1 is padded to four digits.
    EXPECT_EQ(Measurement::formatDate(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)),
              "0001-01-01T00:00:00Z");
}

TEST(Measurement, DateParsingAcceptsWholeSecondsOnly)
{
    // Offsets are accepted and converted: +01:00 takes an hour off 10:26:53, and -04:30 adds four
    // and a half hours to 04:56:53, both giving 09:26:53 UTC. Any fraction (even .000), a missing
    // zone or missing seconds, an impossible day or hour, a 25-hour offset, a lower-case t or z,
    // and empty text all give nothing.
    const QDateTime expected(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC);
    const struct {
        const char *text;
        std::optional<QDateTime> result;
    } cases[] = {
        {"2025-03-14T09:26:53Z", expected},         {"2025-03-14T10:26:53+01:00", expected},
        {"2025-03-14T04:56:53-04:30", expected},    {"2025-03-14T09:26:53.250Z", std::nullopt},
        {"2025-03-14T09:26:53.000Z", std::nullopt}, {"2025-03-14T09:26:53", std::nullopt},
        {"2025-03-14T09:26Z", std::nullopt},        {"2025-02-30T09:26:53Z", std::nullopt},
        {"2025-03-14T24:00:00Z", std::nullopt},     {"2025-03-14T09:26:53+25:00", std::nullopt},
        {"2025-03-14t09:26:53z", std::nullopt},     {"", std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<QDateTime> parsed = Measurement::parseDate(QString::fromLatin1(c.text));
        // Presence is compared first, so a missing result is never dereferenced.
        EXPECT_EQ(parsed.has_value(), c.result.has_value()) << c.text;
        if (parsed && c.result) {
            // QDateTime equality compares instants, so a parsed value that carries an offset still
            // equals the UTC expectation.
            EXPECT_EQ(*parsed, *c.result) << c.text;
        }
    }
}

TEST(Measurement, ALengthInTheWorldRoundTripsAndAnOddOneIsLeftOut)
{
    Measurement m = sample();
    m.length = RealLength{63.5, QStringLiteral("mm")};
    const QJsonObject object = m.toJson();
    // The length is a nested object beside the integer value, which keeps its own meaning.
    EXPECT_EQ(object.value("length").toObject(),
              (QJsonObject{{"value", 63.5}, {"unit", "mm"}}));
    EXPECT_EQ(object.value("value").toInteger(), 240) << "points or pixels stay as they were";
    EXPECT_EQ(Measurement::fromJson(object), m);

    // Each malformed length still lets fromJson succeed: a bare string, a text number, a missing
    // or empty unit, zero, a negative, null or an array. The comparison with sample() shows the
    // length came back absent.
    for (const char *length : {R"("63.5mm")", R"({"value": "63.5", "unit": "mm"})",
                               R"({"value": 63.5})", R"({"value": 63.5, "unit": ""})",
                               R"({"value": 0, "unit": "mm"})", R"({"value": -2, "unit": "in"})",
                               R"(null)", R"([63.5, "mm"])"}) {
        SCOPED_TRACE(length);
        QJsonObject odd = sample().toJson();
        // A bare string or null can't stand alone as a document, so the fragment is wrapped in
        // brackets and taken back out as the array's first element.
        odd.insert("length", QJsonDocument::fromJson(QByteArray("[") + length + "]")
                                 .array()
                                 .first());
        EXPECT_EQ(Measurement::fromJson(odd), sample());
    }
}
