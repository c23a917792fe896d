/*
 * Turns a list of measurements into text other programs read, and writes that text to disk. Each
 * measurement becomes the ten fields of columns(), in the order of header(). csv() quotes each
 * field through csvField and joins the fields with commas and CRLF, while tabSeparated() flattens
 * the fields and joins them with tabs. encode() takes JSON from HistoryFileFormat or this CSV, and
 * formatFor and withExtension settle both from the save dialog's path and filter. writeFile hands
 * the bytes to HistoryFileIo::replaceDurably and turns its error number into one sentence.
 */
#include "store/HistoryExport.h"

#include "store/Axis.h"
#include "store/HistoryFileFormat.h"
#include "store/HistoryFileIo.h"
#include "store/LengthText.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace HistoryExport {

namespace {

const QString CsvExtension = QStringLiteral("csv");
const QString JsonExtension = QStringLiteral("json");

// An empty field stays unquoted and is written as nothing; " a" or "a " is quoted so the spaces
// survive.
bool needsQuotes(const QString &text)
{
    if (text.isEmpty())
        return false;
    if (text.front().isSpace() || text.back().isSpace())
        return true;
    for (QChar c : text) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

// One spreadsheet cell of a tab-separated line.
QString flattened(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

QString lengthValue(double value)
{
    // The shortest text that reads back as the same double, so 2.5 is written "2.5" and not with
    // trailing digits.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Seconds are cut to whole minutes; -19800 gives 330 minutes and "-05:30", and 0 gives "+00:00"
// because only a negative offset takes '-'.
QString offsetText(int seconds)
{
    const QChar sign = seconds < 0 ? u'-' : u'+';
    const int minutes = std::abs(seconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(sign)
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString csvFilter()
{
    return QStringLiteral("CSV (*.csv)");
}

QString jsonFilter()
{
    return QStringLiteral("JSON (*.json)");
}

Format formatFor(const QString &path, const QString &selectedFilter)
{
    // Only the last suffix counts: "a.tar.csv" is CSV, and "notes.txt" falls through to the
    // filter.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(JsonExtension, Qt::CaseInsensitive) == 0)
        return Format::Json;
    if (suffix.compare(CsvExtension, Qt::CaseInsensitive) == 0)
        return Format::Csv;
    // Any filter text other than the JSON one, empty included, gives CSV.
    return selectedFilter == jsonFilter() ? Format::Json : Format::Csv;
}

QString withExtension(const QString &path, Format format)
{
    const QString suffix = QFileInfo(path).suffix();
    // A .json or .csv name is kept even when it disagrees with format; formatFor lets the
    // extension win, so the two agree.
    if (suffix.compare(JsonExtension, Qt::CaseInsensitive) == 0 ||
        suffix.compare(CsvExtension, Qt::CaseInsensitive) == 0)
        return path;
    return path + u'.' + (format == Format::Json ? JsonExtension : CsvExtension);
}

QStringList header()
{
    return {QStringLiteral("date"), QStringLiteral("axis"),   QStringLiteral("value"),
            QStringLiteral("unit"), QStringLiteral("length"), QStringLiteral("length unit"),
            QStringLiteral("note"), QStringLiteral("height"), QStringLiteral("height length"),
            QStringLiteral("angle")};
}

QString localDate(const QDateTime &date, const QTimeZone &zone)
{
    const QDateTime local = date.toTimeZone(zone);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           offsetText(local.offsetFromUtc());
}

QStringList columns(const Measurement &item, const QTimeZone &zone)
{
    // Must stay in header()'s order; a missing optional value becomes an empty field, not a zero.
    return {localDate(item.date, zone),
            rawValue(item.axis),
            QString::number(item.value),
            item.displayUnit(),
            item.length ? lengthValue(item.length->value) : QString(),
            item.length ? item.length->unit : QString(),
            item.note,
            item.height ? QString::number(*item.height) : QString(),
            item.heightLength ? lengthValue(item.heightLength->value) : QString(),
            item.angle ? LengthText::decimalText(*item.angle, 1) : QString()};
}

QString csvField(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    // a"b becomes a""b and then "a""b" once wrapped.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray csv(const MeasurementList &items, const QTimeZone &zone)
{
    const auto line = [](const QStringList &fields) {
        QStringList quoted;
        quoted.reserve(fields.size());
        for (const QString &field : fields)
            quoted.append(csvField(field));
        // Every line ends in CRLF, the last one included.
        return quoted.join(u',') + QStringLiteral("\r\n");
    };
    QString text = line(header());
    for (const Measurement &item : items)
        text += line(columns(item, zone));
    // An empty list still yields the header line.
    return text.toUtf8();
}

QString tabSeparated(const MeasurementList &items, const QTimeZone &zone)
{
    QStringList lines{header().join(u'\t')};
    lines.reserve(items.size() + 1);
    for (const Measurement &item : items) {
        QStringList cells = columns(item, zone);
        for (QString &cell : cells)
            cell = flattened(cell);
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n') + u'\n';
}

QByteArray encode(const MeasurementList &items, Format format, const QTimeZone &zone)
{
    // Only the CSV path uses zone; the JSON is the history file's own encoding.
    return format == Format::Json ? HistoryFileFormat::encode(items) : csv(items, zone);
}

std::optional<QString> writeFile(const QString &path, const QByteArray &bytes)
{
    // Every write checked before the rename: a full disk leaves no file, and an existing one
    // whole.
    const int error =
        HistoryFileIo::replaceDurably(path, bytes, HistoryFileIo::NewFileAccess::Default);
    if (error == 0)
        return std::nullopt;
    const QFileInfo info(path);
    // writeFailure resolves links, so a missing folder can be named as the one the link leads to.
    return QStringLiteral("Linnaro couldn't export the history to “%1” in %2: %3.")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()),
             HistoryFileIo::describe(HistoryFileIo::writeFailure(path, error)));
}

} // namespace HistoryExport
