#include "store/HistoryFileFormat.h"

#include "store/HistoryFileParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <cmath>
#include <utility>

namespace {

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

void appendString(QByteArray &out, const QString &text)
{
    if (!isPlain(text)) {
        // ["..."] -> "..."
        const QByteArray wrapped = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
        out.append(wrapped.mid(1, wrapped.size() - 2));
        return;
    }
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        if (c == '"' || c == '\\')
            out.append('\\');
        out.append(c);
    }
    out.append('"');
}

void appendMember(QByteArray &out, const char *key, const QString &text, bool last = false)
{
    out.append("        \"").append(key).append("\": ");
    appendString(out, text);
    out.append(last ? "\n" : ",\n");
}

// Whole numbers up to 2^53 (every integer a double holds exactly) QJsonDocument keeps as
// integers, so they are written without an exponent: 10000000, never 1e+07.
constexpr double LargestExactInteger = 9007199254740992.0;

// A double as QJsonDocument writes it: whole numbers in that range as integers, any other the
// shortest text that reads back the same, and null for what JSON cannot hold.
QByteArray numberText(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    if (value == std::trunc(value) && std::fabs(value) <= LargestExactInteger)
        return QByteArray::number(qint64(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendLength(QByteArray &out, const RealLength &length, const char *key = "length")
{
    out.append("        \"").append(key).append("\": {\n            \"unit\": ");
    appendString(out, length.unit);
    out.append(",\n            \"value\": ")
        .append(numberText(length.value))
        .append("\n        },\n");
}

} // namespace

namespace HistoryFileFormat {

QByteArray encode(const MeasurementList &items)
{
    if (items.isEmpty())
        return QByteArrayLiteral("[\n]\n");
    QByteArray out;
    out.reserve(items.size() * 200 + 4);
    out.append("[\n");
    bool first = true;
    for (const Measurement &m : items) {
        out.append(std::exchange(first, false) ? "    {\n" : ",\n    {\n");
        if (m.angle)
            out.append("        \"angle\": ").append(numberText(*m.angle)).append(",\n");
        appendMember(out, "axis", rawValue(m.axis));
        appendMember(out, "date", Measurement::formatDate(m.date));
        if (m.height)
            out.append("        \"height\": ").append(QByteArray::number(*m.height)).append(",\n");
        if (m.heightLength)
            appendLength(out, *m.heightLength, "heightLength");
        appendMember(out, "id", m.id.toString(QUuid::WithoutBraces).toUpper());
        if (m.length)
            appendLength(out, *m.length);
        appendMember(out, "note", m.note);
        if (m.unit)
            appendMember(out, "unit", *m.unit);
        out.append("        \"value\": ").append(QByteArray::number(m.value)).append("\n    }");
    }
    out.append("\n]\n");
    return out;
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
