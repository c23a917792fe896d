#pragma once

#include "store/HistoryFileIo.h"
#include "store/MeasurementList.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The history file: a pretty-printed JSON array of measurement objects, newest first, byte for
// byte what QJsonDocument writes for the array of Measurement::toJson() objects (keys sorted,
// four-space indents).
namespace HistoryFileFormat {

// The file handed to write in pieces of about a megabyte, in order; 0 or write's first error.
int encode(const MeasurementList &items, const HistoryFileIo::ChunkWriter &write);

// The whole file. Written directly, several times faster than through a JSON tree; strings
// with characters QJsonDocument writes in its own way go through it.
QByteArray encode(const MeasurementList &items);

// The same bytes through QJsonDocument: the reference encode() is held to.
QByteArray encodeThroughJsonDocument(const MeasurementList &items);

// None when the bytes are not a JSON array of readable measurements: one bad record spoils the
// whole file.
std::optional<QList<Measurement>> decode(const QByteArray &bytes);

// The same through QJsonDocument and Measurement::fromJson: the reference decode() is held to.
std::optional<QList<Measurement>> decodeThroughJsonDocument(const QByteArray &bytes);

} // namespace HistoryFileFormat
