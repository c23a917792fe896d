#pragma once

#include "store/Measurement.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The history file: a pretty-printed JSON array of measurement objects, newest first.
//
// Encoding goes through per-record fragments so a caller can keep them and re-encode only the
// records that changed; joining fragments gives exactly what encoding the whole array with
// QJsonDocument gives.
namespace HistoryFileFormat {

// One record as it appears inside the file's array (indented, no trailing comma or newline).
QByteArray encodeElement(const Measurement &measurement);
// The whole file from the elements' fragments.
QByteArray joinElements(const QList<QByteArray> &elements);
// The whole file in one go, without any cache.
QByteArray encode(const QList<Measurement> &items);

// None when the bytes are not a JSON array of readable measurements: one bad record spoils the
// whole file.
std::optional<QList<Measurement>> decode(const QByteArray &bytes);

} // namespace HistoryFileFormat
