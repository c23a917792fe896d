#pragma once

#include "store/MeasurementList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

// The history written out for other programs: CSV for spreadsheets, the history file's own JSON,
// and tab-separated lines for the clipboard. Columns, in this order: the date in ISO 8601 with
// the zone's offset, axis, value, unit as shown ("pt" for none), the length in a unit of the
// world and its unit (both empty without one), and the note.
namespace HistoryExport {

enum class Format { Csv, Json };

// The file name offered in the save dialog.
constexpr const char *DefaultFileName = "Linnaro History.csv";
// The save dialog's filters, in this order.
QString csvFilter();
QString jsonFilter();

// The format a chosen file asks for: its extension decides (.json or .csv, case aside); a name
// without either takes the dialog's selected filter, CSV when that says nothing either.
Format formatFor(const QString &path, const QString &selectedFilter);
// The path with the format's extension added when it has none of its own.
QString withExtension(const QString &path, Format format);

QStringList header();
// One measurement's columns, the date in zone's local time.
QStringList columns(const Measurement &item, const QTimeZone &zone);

// "2026-12-16T17:20:05+01:00": whole seconds, the offset always written out.
QString localDate(const QDateTime &date, const QTimeZone &zone);

// A CSV field: quoted (quotes doubled) when it holds a comma, quote, line break or leading or
// trailing white space, so a spreadsheet reads it back as it was.
QString csvField(const QString &text);
// The header line, then one line per measurement in the order given; CRLF line ends, UTF-8.
QByteArray csv(const MeasurementList &items, const QTimeZone &zone);

// The same columns separated by tabs, no quoting: tabs and line breaks inside a field become
// spaces, so every measurement stays one line of cells. The header line first, "\n" line ends.
QString tabSeparated(const MeasurementList &items, const QTimeZone &zone);

// The file's bytes in the given format; JSON is byte for byte the history file.
QByteArray encode(const MeasurementList &items, Format format, const QTimeZone &zone);

// Writes the bytes to path atomically: the old file stays whole until the new one is complete,
// and a failure leaves no partial file. None on success, else one sentence for the user.
std::optional<QString> writeFile(const QString &path, const QByteArray &bytes);

} // namespace HistoryExport
