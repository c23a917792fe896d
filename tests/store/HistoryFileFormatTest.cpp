// The direct encoder and parser are held to QJsonDocument, byte for byte and verdict for verdict.
#include "store/HistoryFileFormat.h"

#include <cerrno>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <vector>

// gtest calls this PrintTo when an expectation on Measurement values fails, so the message shows
// id, date, value, note, unit and any length.
void PrintTo(const Measurement &m, std::ostream *out)
{
    *out << m.id.toString().toStdString() << ' ' << Measurement::formatDate(m.date).toStdString()
         << ' ' << m.value << " note=" << m.note.toStdString()
         << " unit=" << m.unit.value_or("(none)").toStdString();
    if (m.length)
        *out << " length=" << m.length->value << m.length->unit.toStdString();
}

namespace {

// This is the same moment as the date text inside recordWith, shared by the encoder cases.
const QDateTime Date(QDate(2025, 3, 14), QTime(9, 26, 53), Qt::UTC);

// Builds a one-record array with a fixed id, date, axis and note, and puts the member text last so
// each case varies only what it passes. The raw text ends in a comma, so the member must not be
// empty.
QByteArray recordWith(const QByteArray &member)
{
    return R"([{"id":"6f1c2b7e-9d0a-4c3b-8e21-5a7f0d4c9b12","date":"2025-03-14T09:26:53Z",
               "axis":"horizontal","note":"n",)" +
           member + "}]";
}

} // namespace

TEST(HistoryFileFormat, EncodesExactlyAsQJsonDocument)
{
    // The notes cover quotes, backslash and slash, each short control escape, other control
    // characters and NUL, characters beyond the basic plane, lone surrogate halves, and the line
    // and paragraph separators.
    const QString notes[] = {
        {},
        QStringLiteral("gutter"),
        QStringLiteral("quote \" and \\ slash /"),
        QStringLiteral("line\nbreak\ttab\rreturn\bback\fform"),
        QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F) + QChar(0),
        QStringLiteral("ünïcode ✓ 👨‍👩‍👧‍👦 🇫🇷"),
        QString(QChar(0xD800)) + u'x' + QChar(0xDC00),
        QStringLiteral("\u2028\u2029\uFFFE"),
    };
    QList<Measurement> items;
    for (const QString &note : notes) {
        // Each note goes into three records. In the first it is a note with a negative value. In
        // the second it is a note with an invalid date, the largest qint64 and no unit. In the
        // third it is the unit itself, so string writing is checked in both fields.
        items.append({QUuid::createUuid(), Date, Axis::Vertical, -42, note, QStringLiteral("px")});
        items.append({QUuid::createUuid(), QDateTime(), Axis::Horizontal,
                      std::numeric_limits<qint64>::max(), note, std::nullopt});
        items.append({QUuid::createUuid(), Date, Axis::Horizontal, 0, QStringLiteral("u"), note});
    }
    // Each record is compared on its own first, so a mismatch points at one note. The whole list
    // and the empty list then check separators and brackets.
    for (const Measurement &m : items) {
        SCOPED_TRACE(m.note.toStdString());
        EXPECT_EQ(HistoryFileFormat::encode({m}),
                  HistoryFileFormat::encodeThroughJsonDocument({m}));
    }
    EXPECT_EQ(HistoryFileFormat::encode(items),
              HistoryFileFormat::encodeThroughJsonDocument(items));
    EXPECT_EQ(HistoryFileFormat::encode({}), HistoryFileFormat::encodeThroughJsonDocument({}));
}

TEST(HistoryFileFormat, WritesDatesAsQJsonDocumentFromEveryClockAndEra)
{
    // The dates are in UTC, in local time and at a negative half-hour offset, with milliseconds.
    // They include dates before 1970 and in years 1 and 9999, an offset that lands past year 9999
    // in UTC, a year before 1, and an invalid date.
    const QDateTime dates[] = {
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
        QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::LocalTime),
        QDateTime(QDate(2025, 6, 1), QTime(0, 30), Qt::OffsetFromUTC, -9 * 3600 - 1800),
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 500), Qt::UTC),
        QDateTime(QDate(1900, 3, 1), QTime(1, 2, 3), Qt::UTC),
        QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC),
        QDateTime(QDate(9999, 12, 31), QTime(23, 0), Qt::OffsetFromUTC, -3600 * 2),
        QDateTime(QDate(-5, 1, 1), QTime(0, 0), Qt::UTC),
        QDateTime(),
    };
    for (const QDateTime &date : dates) {
        SCOPED_TRACE(date.toString(Qt::ISODateWithMs).toStdString());
        const Measurement m{QUuid::createUuid(), date, Axis::Horizontal, 1, {}, std::nullopt};
        EXPECT_EQ(HistoryFileFormat::encode({m}),
                  HistoryFileFormat::encodeThroughJsonDocument({m}));
    }
}

TEST(HistoryFileFormat, ALongHistoryIsHandedOverInPiecesAndStopsAtTheFirstError)
{
    QList<Measurement> items;
    // 20000 records make the output long enough that encode hands it to the callback in several
    // pieces.
    for (int i = 0; i < 20000; ++i)
        items.append({QUuid::createUuid(), Date.addSecs(-i), Axis::Horizontal, i,
                      QStringLiteral("note %1").arg(i), QStringLiteral("pt")});
    const MeasurementList list(items);

    QList<QByteArray> pieces;
    // The callback keeps a copy of each piece and returns 0 to go on. encode passes a non-zero
    // return back as its own result.
    const auto keep = [&pieces](QByteArrayView piece) {
        pieces.append(piece.toByteArray());
        return 0;
    };
    ASSERT_EQ(HistoryFileFormat::encode(list, keep), 0);
    // More than two pieces shows that the output is really split rather than handed over in one
    // call.
    EXPECT_GT(pieces.size(), 2);
    // Joined in order, the pieces must equal the whole document, so the splitting drops and
    // repeats no bytes.
    EXPECT_EQ(pieces.join(), HistoryFileFormat::encodeThroughJsonDocument(list));

    int calls = 0;
    // The callback reports ENOSPC on the second piece. encode must return that code, and calls
    // staying at 2 shows that no piece is handed over after the error.
    const auto full = [&calls](QByteArrayView) { return ++calls == 2 ? ENOSPC : 0; };
    EXPECT_EQ(HistoryFileFormat::encode(list, full), ENOSPC);
    EXPECT_EQ(calls, 2);
}

TEST(HistoryFileFormat, EncodesLengthsExactlyAsQJsonDocument)
{
    // The values include a half, tiny and large numbers, an inexact sum, the largest double, NaN
    // and infinity, which JSON has no number for. The number text must match QJsonDocument even
    // for these.
    const double values[] = {63.5,
                             1e-7,
                             12345.678,
                             5,
                             0.1 + 0.2,
                             52.9167,
                             1e21,
                             123456789012.0,
                             2.5e-5,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    // The third unit holds a quote and a newline, so the unit inside a length is escaped just as a
    // note is.
    const QString units[] = {QStringLiteral("mm"), QStringLiteral("in"), QStringLiteral("\"m\"\n")};
    QList<Measurement> items;
    for (const double value : values) {
        for (const QString &unit : units) {
            Measurement m{QUuid::createUuid(), Date, Axis::Vertical, 200, QStringLiteral("n"),
                          QStringLiteral("pt")};
            m.length = RealLength{value, unit};
            SCOPED_TRACE(value);
            EXPECT_EQ(HistoryFileFormat::encode({m}),
                      HistoryFileFormat::encodeThroughJsonDocument({m}));
            items.append(m);
        }
    }
    EXPECT_EQ(HistoryFileFormat::encode(items),
              HistoryFileFormat::encodeThroughJsonDocument(items));
}

// Where QJsonDocument switches between integer, plain and exponent text: every power of ten
// either side of 1, each with its neighbours, whole numbers up to 2^53 and past it, and signs.
TEST(HistoryFileFormat, WritesNumbersAtEveryExponentBoundaryAsQJsonDocument)
{
    constexpr double TwoTo53 = 9007199254740992.0;
    std::vector<double> values = {TwoTo53,      TwoTo53 - 1, TwoTo53 + 2,           -TwoTo53,
                                  -TwoTo53 - 2, 1.5e18,      9.2233720368547758e18, -0.0,
                                  0.0,          1e7 + 0.5,   123456789012345678.0,  4e-7,
                                  1e-4};
    // The loop runs from 10^-324, which rounds to zero, up to 10^308. For each power it takes the
    // power, 1.5 and 9.999999 times it, their negatives, and the next doubles toward zero and
    // toward the maximum.
    for (int exponent = -324; exponent <= 308; ++exponent) {
        const double power = std::pow(10.0, exponent);
        for (const double v : {power, 1.5 * power, 9.999999 * power}) {
            values.push_back(v);
            values.push_back(-v);
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, std::numeric_limits<double>::max()));
        }
    }
    for (const double value : values) {
        // A null id and an empty note keep each document small, so a mismatch points at the
        // length.
        Measurement m{QUuid(), Date, Axis::Vertical, 1, {}, std::nullopt};
        m.length = RealLength{value, QStringLiteral("mm")};
        // Seventeen significant digits print any double exactly, so the trace tells neighbouring
        // values apart.
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << value);
        // ASSERT stops at the first mismatch instead of reporting up to thousands of failures.
        ASSERT_EQ(HistoryFileFormat::encode({m}),
                  HistoryFileFormat::encodeThroughJsonDocument({m}));
    }
}

TEST(HistoryFileFormat, ReadsBackTheLengthsItWrites)
{
    QList<Measurement> items;
    // Lengths written by encode, including 0.1 + 0.2 and 1e21, must decode to equal values and
    // units. The last record has no length, and must come back with none.
    for (const double value : {63.5, 1e-7, 12345.678, 0.1 + 0.2, 52.9167, 1e21}) {
        Measurement m{QUuid::createUuid(), Date, Axis::Horizontal, 200, {}, QStringLiteral("px")};
        m.length = RealLength{value, QStringLiteral("cm")};
        items.append(m);
    }
    items.append({QUuid::createUuid(), Date, Axis::Horizontal, 3, {}, std::nullopt});
    EXPECT_EQ(HistoryFileFormat::decode(HistoryFileFormat::encode(items)), items);
}

TEST(HistoryFileFormat, KeepsAByteOrderMarkThatStartsANote)
{
    // QJsonDocument would read this note back empty: the character is the user's, keep it.
    const Measurement m{QUuid::createUuid(), Date, Axis::Vertical, 7, QString(QChar(0xFEFF)),
                        QStringLiteral("pt")};
    const std::optional<QList<Measurement>> read =
        HistoryFileFormat::decode(HistoryFileFormat::encode({m}));
    ASSERT_TRUE(read.has_value());
    // The whole record must come back equal, so the note is still that one character rather than
    // empty.
    EXPECT_EQ(*read, QList<Measurement>{m});
}

TEST(HistoryFileFormat, ParsesWhatQJsonDocumentParsesAndRefusesTheRest)
{
    // The table mixes valid and invalid input. It covers whitespace around the array, trailing
    // text and trailing commas, number forms JSON forbids, and integers at and past the qint64
    // limits. It also covers duplicate and escaped keys, nesting at two neighbouring depths so
    // both decoders stop at the same depth, bad escapes and bytes in strings, and odd dates, ids
    // and lengths.
    const QByteArray cases[] = {
        // Whole documents.
        "[]",
        " \r\n\t[ ] ",
        "\xEF\xBB\xBF[]",
        "\v[]",
        "[] x",
        "[",
        "{}",
        "[1]",
        "[[]]",
        "",
        "[" + recordWith(R"("value":1)").mid(1, -1).chopped(1) + ",]",
        // Values.
        recordWith(R"("value":240)"),
        recordWith(R"("value":-0)"),
        recordWith(R"("value":1.)"),
        recordWith(R"("value":1.5)"),
        recordWith(R"("value":.0)"),
        recordWith(R"("value":-.0)"),
        recordWith(R"("value":.)"),
        recordWith(R"("value":7,"x":.5e1)"),
        recordWith(R"("value":2.4e2)"),
        recordWith(R"("value":1E+2)"),
        recordWith(R"("value":01)"),
        recordWith(R"("value":+1)"),
        recordWith(R"("value":-)"),
        recordWith(R"("value":1e999)"),
        recordWith(R"("value":1e-999)"),
        recordWith(R"("value":9223372036854775807)"),
        recordWith(R"("value":9223372036854775808)"),
        recordWith(R"("value":-9223372036854775808)"),
        recordWith(R"("value":9007199254740993)"),
        recordWith(R"("value":"1")"),
        recordWith(R"("value":true)"),
        // Keys: duplicates (the last wins), escapes, unknown ones with nested values.
        recordWith(R"("value":"x","value":3)"),
        recordWith(R"("value":3,"value":"x")"),
        recordWith(R"("\u0076alue":7)"),
        recordWith(R"("value":7,"x":{"a":[1,{"b":null}],"c":false})"),
        recordWith(R"("value":7,"x":1e999)"),
        recordWith(R"("value":7,"x":[1,])"),
        recordWith(R"("value":7,"unit":null)"),
        recordWith(R"("value":7,"unit":5)"),
        recordWith(R"("value":7,"unit":"pt","unit":"px")"),
        recordWith(R"("value":7,"":1)"),
        recordWith(R"("value":7,"x":)" + QByteArray(1022, '[') + QByteArray(1022, ']')),
        recordWith(R"("value":7,"x":)" + QByteArray(1023, '[') + QByteArray(1023, ']')),
        // Strings.
        recordWith(R"("value":7,"note":"\ud800")"),
        recordWith(R"("value":7,"note":"\ud83d\ude00")"),
        recordWith(R"("value":7,"note":"\x\/\u00E9")"),
        recordWith("\"value\":7,\"note\":\"a\x01\""),
        recordWith("\"value\":7,\"note\":\"\xFF\""),
        recordWith("\"value\":7,\"note\":\"\xC0\xAF\""),
        recordWith("\"value\":7,\"note\":\"\xED\xA0\x80\""),
        recordWith("\"value\":7,\"note\":\"\xF4\x90\x80\x80\""),
        recordWith("\"value\":7,\"note\":\"\xEF\xBF\xBE\xF0\x9F\x98\x80\""),
        recordWith(R"("value":7,"note":"\u12")"),
        recordWith(R"("value":7,"note":"unterminated)"),
        // Dates and ids.
        recordWith(R"("value":7,"date":"2025-03-14T09:26:53+01:30")"),
        recordWith(R"("value":7,"date":"2025-03-14T09:26:53.5Z")"),
        recordWith(R"("value":7,"date":"2025-02-30T09:26:53Z")"),
        recordWith(R"("value":7,"date":"2025-03-14T24:00:00Z")"),
        recordWith(R"("value":7,"date":"2025-03-14T09:26:53+24:00")"),
        recordWith(R"("value":7,"id":"6F1C2B7E9D0A-4C3B-8E21-5A7F0D4C9B12-")"),
        recordWith(R"("value":7,"id":"{6F1C2B7E-9D0A-4C3B-8E21-5A7F0D4C9B12}")"),
        recordWith(R"("value":7,"axis":"Horizontal")"),
        // Lengths: read whole, or left out when odd; the record stays readable either way.
        recordWith(R"("value":7,"length":{"value":63.5,"unit":"mm"})"),
        recordWith(R"("length":{"unit":"in","value":1e-7},"value":7)"),
        recordWith(R"("value":7,"length":{"value":12345.678,"unit":"m"})"),
        recordWith(R"("value":7,"length":{"value":5,"unit":"cm"})"),
        recordWith(R"("value":7,"length":{"value":1.,"unit":"cm"})"),
        recordWith(R"("value":7,"length":{"\u0076alue":2.5,"unit":"\u00e9"})"),
        recordWith(R"("value":7,"length":{"value":2.5,"unit":"in","x":{"value":[9,{"unit":1}]}})"),
        recordWith(R"("value":7,"x":{"length":{"value":2.5,"unit":"in"}})"),
        recordWith(R"("value":7,"length":{"value":1,"value":2,"unit":"mm"})"),
        recordWith(R"("value":7,"length":{"value":2,"unit":"mm"},"length":null)"),
        recordWith(R"("value":7,"length":null,"length":{"value":2,"unit":"mm"})"),
        recordWith(R"("value":7,"length":null)"),
        recordWith(R"("value":7,"length":5)"),
        recordWith(R"("value":7,"length":"52.9mm")"),
        recordWith(R"("value":7,"length":[63.5,"mm"])"),
        recordWith(R"("value":7,"length":{})"),
        recordWith(R"("value":7,"length":{"value":"1","unit":"mm"})"),
        recordWith(R"("value":7,"length":{"value":0,"unit":"mm"})"),
        recordWith(R"("value":7,"length":{"value":-0.0,"unit":"mm"})"),
        recordWith(R"("value":7,"length":{"value":-3,"unit":"mm"})"),
        recordWith(R"("value":7,"length":{"value":1,"unit":""})"),
        recordWith(R"("value":7,"length":{"value":1,"unit":null})"),
        recordWith(R"("value":7,"length":{"value":1,"unit":5})"),
        recordWith(R"("value":7,"length":{"value":1e999,"unit":"mm"})"),
        recordWith(R"("value":7,"length":{"value":1,"unit":"mm")"),
        recordWith(R"("value":7,"length":{"value":1,"unit":"mm",})"),
        recordWith(R"("value":7,"length":{"value" 1,"unit":"mm"})"),
        recordWith(R"("value":7,"length":{"x":)" + QByteArray(1021, '[') + QByteArray(1021, ']') +
                   "}"),
        recordWith(R"("value":7,"length":{"x":)" + QByteArray(1022, '[') + QByteArray(1022, ']') +
                   "}"),
    };
    for (const QByteArray &bytes : cases) {
        SCOPED_TRACE(bytes.left(200).toStdString());
        // Comparing the whole optional means a refusal must match a refusal. An accepted document
        // must give the same records, including any lengths that were left out.
        EXPECT_EQ(HistoryFileFormat::decode(bytes),
                  HistoryFileFormat::decodeThroughJsonDocument(bytes));
    }
}
