#pragma once

#include <QString>
#include <functional>
#include <optional>

// What the history header's count badge reads: the number of measurements, or while a filter is
// on its matches of all in one form, "305/999". Where that is wider than the room the controls
// leave, shorter forms follow: the matches alone, then the number in thousands ("100k").
namespace CountBadge {

// The first form whose width (as measured by `width`) fits `room`; the shortest when none does.
QString text(qsizetype all, std::optional<qsizetype> matches, qreal room,
             const std::function<qreal(const QString &)> &width);

} // namespace CountBadge
