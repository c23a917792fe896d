#include "store/IniText.h"

#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace {

bool isHexDigit(char32_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool isBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool isSpace(char ch)
{
    return isBlank(ch) || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}

// The reader trims unquoted values and splits them at ',', takes ';' as the start of a
// comment, reads "\x" with every hex digit that follows, and decodes the rest as UTF-8. Bytes
// (of @ByteArray and @Variant) are written as Latin-1, with everything above ASCII escaped.
QByteArray escaped(const QString &text, bool bytes)
{
    QString out;
    bool needsQuotes = false;
    bool hexEscapePending = false;
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (hexEscapePending && isHexDigit(ch)) {
            out += QStringLiteral("\\x%1").arg(int(ch), 0, 16);
            continue;
        }
        hexEscapePending = false;
        switch (ch) {
        case '\a':
            out += QLatin1String("\\a");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\v':
            out += QLatin1String("\\v");
            break;
        case '"':
        case '\\':
            out += u'\\';
            out += qch;
            break;
        default:
            if (ch < 0x20 || ch == 0x7f || (bytes && ch > 0x7f)) {
                out += QStringLiteral("\\x%1").arg(int(ch), 0, 16);
                hexEscapePending = true;
            } else {
                out += qch;
            }
        }
    }
    if (needsQuotes || out.startsWith(u' ') || out.endsWith(u' '))
        out = u'"' + out + u'"';
    return out.toUtf8();
}

QString latin1(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes);
}

QByteArray streamed(const QVariant &value, QDataStream::Version version)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << value;
    return bytes;
}

// One logical line: from its first character to the end of its value, before a line break or
// a comment outside quotes. A backslash escapes the next character, a line break included.
struct Line {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1;
    // A quote opened on it is never closed: QSettings reads the rest of the text into it.
    bool unterminated = false;
};

std::vector<Line> logicalLines(const QByteArray &text)
{
    std::vector<Line> lines;
    const qsizetype size = text.size();
    qsizetype pos = 0;
    while (pos < size) {
        while (pos < size && isSpace(text.at(pos)))
            ++pos;
        if (pos == size)
            break;
        if (text.at(pos) == ';') {
            while (pos < size && text.at(pos) != '\n' && text.at(pos) != '\r')
                ++pos;
            continue;
        }
        Line line{pos, pos, -1};
        bool inQuotes = false;
        qsizetype i = pos;
        while (i < size) {
            const char ch = text.at(i);
            if (ch == '\\') {
                ++i;
                if (i < size) {
                    const char escapedChar = text.at(i++);
                    if (i < size) {
                        const char next = text.at(i);
                        if ((escapedChar == '\n' && next == '\r') ||
                            (escapedChar == '\r' && next == '\n'))
                            ++i;
                    }
                }
                continue;
            }
            if (!inQuotes && (ch == '\n' || ch == '\r' || ch == ';'))
                break;
            if (ch == '"')
                inQuotes = !inQuotes;
            else if (ch == '=' && !inQuotes && line.equals < 0)
                line.equals = i;
            ++i;
        }
        line.end = qMin(i, size);
        line.unterminated = inQuotes;
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

QString unescapedKey(QByteArrayView raw)
{
    QString key;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char ch = raw.at(i);
        if (ch == '\\') {
            key += u'/';
        } else if (ch == '%' && i + 2 < raw.size() && raw.at(i + 1) == 'U' && i + 5 < raw.size()) {
            bool ok = false;
            const int code = raw.sliced(i + 2, 4).toByteArray().toInt(&ok, 16);
            key += ok ? QChar(code) : QChar(u'%');
            i += ok ? 5 : 0;
        } else if (ch == '%' && i + 2 < raw.size()) {
            bool ok = false;
            const int code = raw.sliced(i + 1, 2).toByteArray().toInt(&ok, 16);
            key += ok ? QChar(code) : QChar(u'%');
            i += ok ? 2 : 0;
        } else {
            key += QChar::fromLatin1(ch);
        }
    }
    return key;
}

bool isGeneralSection(QByteArrayView header)
{
    QByteArrayView name = header.sliced(1);
    if (const qsizetype close = name.indexOf(']'); close >= 0)
        name = name.first(close);
    return name.trimmed().compare("general", Qt::CaseInsensitive) == 0;
}

// Just past the line break that ends the physical line holding position pos; -1 at the end of
// a text without a final line break.
qsizetype afterLineBreak(const QByteArray &text, qsizetype pos)
{
    const qsizetype lf = text.indexOf('\n', pos);
    return lf < 0 ? -1 : lf + 1;
}

} // namespace

QByteArray IniText::encodeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return "@Invalid()";
    case QMetaType::QString: {
        const QString text = value.toString();
        // A leading '@' would read as a type tag.
        return escaped(text.startsWith(u'@') ? u'@' + text : text, false);
    }
    case QMetaType::QByteArray:
        return escaped(QLatin1String("@ByteArray(") + latin1(value.toByteArray()) + u')', true);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return escaped(value.toString(), false);
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toLatin1();
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height()).toLatin1();
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y()).toLatin1();
    }
    case QMetaType::QDateTime:
        return escaped(QLatin1String("@DateTime(") + latin1(streamed(value, QDataStream::Qt_5_6)) +
                           u')',
                       true);
    default:
        return escaped(
            QLatin1String("@Variant(") + latin1(streamed(value, QDataStream::Qt_4_0)) + u')', true);
    }
}

QByteArray IniText::encodeKey(const QString &key)
{
    QByteArray out;
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
            ch == '_' || ch == '-' || ch == '.')
            out += char(ch);
        else if (ch <= 0xff)
            out += '%' + QByteArray::number(ch, 16).rightJustified(2, '0').toUpper();
        else
            out += "%U" + QByteArray::number(ch, 16).rightJustified(4, '0').toUpper();
    }
    return out;
}

QByteArray IniText::withValue(const QByteArray &text, const QString &key, const QVariant &value)
{
    const QByteArray encoded = encodeValue(value);
    const QByteArray newline = text.contains("\r\n") ? "\r\n" : "\n";

    // Every place of the key in the general section, and where a new key line would go.
    std::vector<std::pair<qsizetype, qsizetype>> values; // [begin, end) of each value
    bool inGeneral = true;                               // keys before any section are general
    bool anySection = false;
    std::optional<qsizetype> lastGeneralLineEnd;
    std::optional<qsizetype> generalHeaderEnd;
    std::optional<qsizetype> swallowingLineStart;
    for (const Line &line : logicalLines(text)) {
        const QByteArrayView raw(text.constData() + line.start, line.end - line.start);
        if (line.unterminated && !raw.startsWith('['))
            swallowingLineStart = line.start;
        if (raw.startsWith('[')) {
            anySection = true;
            inGeneral = isGeneralSection(raw);
            if (inGeneral && !generalHeaderEnd)
                generalHeaderEnd = line.end;
            continue;
        }
        if (!inGeneral || line.equals < 0)
            continue;
        lastGeneralLineEnd = line.end;
        const QByteArrayView rawKey(text.constData() + line.start, line.equals - line.start);
        if (unescapedKey(rawKey.trimmed()) != key)
            continue;
        qsizetype begin = line.equals + 1;
        while (begin < line.end && isBlank(text.at(begin)))
            ++begin;
        qsizetype end = line.end;
        while (end > begin && isBlank(text.at(end - 1)))
            --end;
        values.emplace_back(begin, end);
    }

    QByteArray result = text;
    if (!values.empty()) {
        // From the back, so earlier positions stay valid.
        for (auto it = values.rbegin(); it != values.rend(); ++it)
            result.replace(it->first, it->second - it->first, encoded);
        return result;
    }

    const QByteArray keyLine = encodeKey(key) + '=' + encoded + newline;
    // A line whose quote never closes reads the rest of the text as its value: a key added
    // after it would be read by nobody, found by no later write, and added again every time.
    if (swallowingLineStart && inGeneral) {
        result.insert(*swallowingLineStart, keyLine);
        return result;
    }
    auto append = [&] {
        if (!result.isEmpty() && !result.endsWith('\n'))
            result += newline;
        result += keyLine;
    };
    auto insertAfterLineOf = [&](qsizetype pos) {
        if (const qsizetype at = afterLineBreak(result, pos); at >= 0)
            result.insert(at, keyLine);
        else
            append();
    };
    if (lastGeneralLineEnd)
        insertAfterLineOf(*lastGeneralLineEnd);
    else if (generalHeaderEnd)
        insertAfterLineOf(*generalHeaderEnd);
    else if (!anySection && !result.isEmpty())
        append(); // keys before any section need no header
    else if (anySection)
        result.prepend("[General]" + newline + keyLine + newline);
    else
        result = "[General]" + newline + keyLine;
    return result;
}
