#pragma once

#include "store/Measurement.h"

#include <QByteArray>
#include <QList>
#include <optional>

// Reads the history file straight into measurements, in one pass and without building a JSON
// tree: a large history loads several times faster and leaves no tree's worth of memory behind.
// Accepts exactly what QJsonDocument accepts (a leading byte order mark, duplicate keys with the
// last one winning, unknown escapes standing for themselves, lone surrogates, nesting up to
// 1024 levels) and applies the checks of Measurement::fromJson.
namespace HistoryFileParser {

std::optional<QList<Measurement>> parse(const QByteArray &bytes);

} // namespace HistoryFileParser
