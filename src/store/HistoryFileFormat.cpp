#include "store/HistoryFileFormat.h"

#include "store/HistoryFileParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The text of the records, written through a cursor into room made ahead of each record: a
// piece is a copy, not a call through QByteArray's general insertion, which a save of a long
// history would pay a dozen times per record.
class RecordText {
public:
    explicit RecordText(qsizetype capacity) { m_bytes.reserve(capacity); }

    qsizetype size() const { return m_used; }
    QByteArrayView text() const { return QByteArrayView(m_bytes.constData(), m_used); }
    void clear() { m_used = 0; }

    // Makes room for at least bytes more.
    void makeRoom(qsizetype bytes)
    {
        if (m_bytes.size() < m_used + bytes)
            m_bytes.resize(std::max(m_used + bytes, m_bytes.capacity()));
        m_at = m_bytes.data() + m_used;
    }
    void put(const char *text, qsizetype length)
    {
        std::memcpy(m_at, text, size_t(length));
        advance(length);
    }
    template <std::size_t N> void put(const char (&text)[N]) { put(text, qsizetype(N - 1)); }
    void put(char c)
    {
        *m_at = c;
        advance(1);
    }
    void put(QByteArrayView text) { put(text.data(), text.size()); }
    char *cursor() { return m_at; }
    void advance(qsizetype length)
    {
        m_at += length;
        m_used += length;
    }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
    char *m_at = nullptr;
};

// Room a record can take beyond its strings: keys, indents, id, date and five numbers.
constexpr qsizetype RecordFrame = 640;

// Room a string of that many UTF-16 units can take at most: six bytes each ("\u001f"), quotes.
qsizetype roomFor(const QString &text)
{
    return text.size() * 6 + 2;
}

// Strings QJsonDocument writes as plain UTF-8 apart from escaping '"' and '\': no control
// characters, DEL or surrogates. Anything else is left to QJsonDocument itself.
bool isPlain(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF))
            return false;
    }
    return true;
}

// Printable ASCII, the text of nearly every note and unit, written without converting it.
bool putPrintableAscii(RecordText &out, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    }
    out.put('"');
    for (const QChar c : text) {
        const char a = char(c.unicode());
        if (a == '"' || a == '\\')
            out.put('\\');
        out.put(a);
    }
    out.put('"');
    return true;
}

void putString(RecordText &out, const QString &text)
{
    if (putPrintableAscii(out, text))
        return;
    if (!isPlain(text)) {
        // ["..."] -> "..."
        const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        out.put(QByteArrayView(wrapped).sliced(1, wrapped.size() - 2));
        return;
    }
    out.put('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        if (c == '"' || c == '\\')
            out.put('\\');
        out.put(c);
    }
    out.put('"');
}

// Whole numbers up to 2^53 (every integer a double holds exactly) QJsonDocument keeps as
// integers, so they are written without an exponent: 10000000, never 1e+07.
constexpr double LargestExactInteger = 9007199254740992.0;

void putInteger(RecordText &out, qint64 value)
{
    out.advance(std::to_chars(out.cursor(), out.cursor() + 24, value).ptr - out.cursor());
}

// A double as QJsonDocument writes it: whole numbers in that range as integers, any other the
// shortest text that reads back the same, and null for what JSON cannot hold.
void putNumber(RecordText &out, double value)
{
    if (!std::isfinite(value))
        out.put("null");
    else if (value == std::trunc(value) && std::fabs(value) <= LargestExactInteger)
        putInteger(out, qint64(value));
    else
        out.put(QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void putHex(char *at, quint64 value, int digits)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        at[i] = Hex[value & 0xF];
}

// "8-4-4-4-12" upper-case hex, as QUuid writes it without braces.
void putId(RecordText &out, const QUuid &id)
{
    char *text = out.cursor();
    text[0] = '"';
    putHex(text + 1, id.data1, 8);
    text[9] = '-';
    putHex(text + 10, id.data2, 4);
    text[14] = '-';
    putHex(text + 15, id.data3, 4);
    text[19] = '-';
    putHex(text + 20, quint64(id.data4[0]) << 8 | id.data4[1], 4);
    text[24] = '-';
    quint64 node = 0;
    for (int i = 2; i < 8; ++i)
        node = node << 8 | id.data4[i];
    putHex(text + 25, node, 12);
    text[37] = '"';
    out.advance(38);
}

void putDigits(char *at, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
}

// The date as Measurement::formatDate writes it, from the instant alone: the calendar sums
// cost a fraction of the text formatting.
void putDate(RecordText &out, const QDateTime &date)
{
    using namespace std::chrono;
    if (!date.isValid()) {
        putString(out, Measurement::formatDate(date));
        return;
    }
    const sys_seconds instant =
        floor<seconds>(sys_time<milliseconds>{milliseconds{date.toMSecsSinceEpoch()}});
    const sys_days day = floor<days>(instant);
    const year_month_day ymd{day};
    const int year = int(ymd.year());
    if (year < 1 || year > 9999) {
        putString(out, Measurement::formatDate(date));
        return;
    }
    const hh_mm_ss time{instant - day};
    char *text = out.cursor();
    std::memcpy(text, "\"0000-00-00T00:00:00Z\"", 22);
    putDigits(text + 1, year, 4);
    putDigits(text + 6, int(unsigned(ymd.month())), 2);
    putDigits(text + 9, int(unsigned(ymd.day())), 2);
    putDigits(text + 12, int(time.hours().count()), 2);
    putDigits(text + 15, int(time.minutes().count()), 2);
    putDigits(text + 18, int(time.seconds().count()), 2);
    out.advance(22);
}

void putLength(RecordText &out, const RealLength &length)
{
    out.put(" {\n            \"unit\": ");
    putString(out, length.unit);
    out.put(",\n            \"value\": ");
    putNumber(out, length.value);
    out.put("\n        },\n");
}

qsizetype roomFor(const Measurement &m)
{
    qsizetype room = RecordFrame + roomFor(m.note);
    if (m.unit)
        room += roomFor(*m.unit);
    if (m.length)
        room += roomFor(m.length->unit);
    if (m.heightLength)
        room += roomFor(m.heightLength->unit);
    return room;
}

// One record's members, sorted by key as QJsonDocument writes them.
void putRecord(RecordText &out, const Measurement &m)
{
    out.makeRoom(roomFor(m));
    if (m.angle) {
        out.put("        \"angle\": ");
        putNumber(out, *m.angle);
        out.put(",\n");
    }
    out.put("        \"axis\": ");
    putString(out, rawValue(m.axis));
    out.put(",\n        \"date\": ");
    putDate(out, m.date);
    out.put(",\n");
    if (m.height) {
        out.put("        \"height\": ");
        putInteger(out, *m.height);
        out.put(",\n");
    }
    if (m.heightLength) {
        out.put("        \"heightLength\":");
        putLength(out, *m.heightLength);
    }
    out.put("        \"id\": ");
    putId(out, m.id);
    out.put(",\n");
    if (m.length) {
        out.put("        \"length\":");
        putLength(out, *m.length);
    }
    out.put("        \"note\": ");
    putString(out, m.note);
    out.put(",\n");
    if (m.unit) {
        out.put("        \"unit\": ");
        putString(out, *m.unit);
        out.put(",\n");
    }
    out.put("        \"value\": ");
    putInteger(out, m.value);
    out.put("\n    }");
}

// The encoder hands its text over in pieces of about this size, so a long history is never
// held twice in memory while it is saved.
constexpr qsizetype FlushSize = 1 << 20;

} // namespace

namespace HistoryFileFormat {

int encode(const MeasurementList &items, const HistoryFileIo::ChunkWriter &write)
{
    if (items.isEmpty())
        return write(QByteArrayView("[\n]\n"));
    RecordText out(FlushSize + 64 * 1024);
    out.makeRoom(2);
    out.put("[\n");
    bool first = true;
    for (const Measurement &m : items) {
        out.makeRoom(8);
        if (std::exchange(first, false))
            out.put("    {\n");
        else
            out.put(",\n    {\n");
        putRecord(out, m);
        if (out.size() >= FlushSize) {
            if (const int error = write(out.text()))
                return error;
            out.clear();
        }
    }
    out.makeRoom(4);
    out.put("\n]\n");
    return write(out.text());
}

QByteArray encode(const MeasurementList &items)
{
    QByteArray whole;
    whole.reserve(items.size() * 200 + 4);
    encode(items, [&whole](QByteArrayView chunk) {
        whole.append(chunk);
        return 0;
    });
    return whole;
}

QByteArray encodeThroughJsonDocument(const MeasurementList &items)
{
    QJsonArray array;
    for (const Measurement &measurement : items)
        array.append(measurement.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

std::optional<QList<Measurement>> decode(const QByteArray &bytes)
{
    return HistoryFileParser::parse(bytes);
}

std::optional<QList<Measurement>> decodeThroughJsonDocument(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray array = document.array();
    QList<Measurement> items;
    items.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            return std::nullopt;
        std::optional<Measurement> measurement = Measurement::fromJson(value.toObject());
        if (!measurement)
            return std::nullopt;
        items.append(std::move(*measurement));
    }
    return items;
}

} // namespace HistoryFileFormat
