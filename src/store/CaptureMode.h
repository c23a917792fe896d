#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// When the overlay takes the mouse: while the hold key is held, for one measurement after Start,
// or all the time while it is active.
enum class CaptureMode { HoldShift, Once, Always };

// Persisted form: the case name ("holdShift", "once", "always").
QString rawValue(CaptureMode mode);
std::optional<CaptureMode> captureModeFromRawValue(const QString &raw);

inline size_t qHash(CaptureMode mode, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(mode), seed);
}
