#include "store/HistoryFileFormat.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr char Indent[] = "    ";
const QByteArray ArrayOpen = QByteArrayLiteral("[\n");
const QByteArray ArrayClose = QByteArrayLiteral("\n]\n");
const QByteArray Separator = QByteArrayLiteral(",\n");

} // namespace

namespace HistoryFileFormat {

QByteArray encodeElement(const Measurement &measurement)
{
    // QJsonDocument writes an object at indentation level 0; inside the array every line sits
    // one level deeper. Strings never hold a raw newline (it is escaped), so lines are safe to
    // shift.
    const QByteArray object =
        QJsonDocument(measurement.toJson()).toJson(QJsonDocument::Indented).chopped(1);
    QByteArray element;
    element.reserve(object.size() + object.count('\n') * 4 + 4);
    element.append(Indent);
    for (const char c : object) {
        element.append(c);
        if (c == '\n')
            element.append(Indent);
    }
    return element;
}

QByteArray joinElements(const QList<QByteArray> &elements)
{
    if (elements.isEmpty())
        return QByteArrayLiteral("[\n]\n");
    qsizetype size = ArrayOpen.size() + ArrayClose.size();
    for (const QByteArray &element : elements)
        size += element.size() + Separator.size();
    QByteArray bytes;
    bytes.reserve(size);
    bytes.append(ArrayOpen);
    for (qsizetype i = 0; i < elements.size(); ++i) {
        if (i > 0)
            bytes.append(Separator);
        bytes.append(elements.at(i));
    }
    bytes.append(ArrayClose);
    return bytes;
}

QByteArray encode(const QList<Measurement> &items)
{
    QJsonArray array;
    for (const Measurement &measurement : items)
        array.append(measurement.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

std::optional<QList<Measurement>> decode(const QByteArray &bytes)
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
