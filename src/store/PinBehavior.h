#pragma once

#include <QHashFunctions>
#include <QString>
#include <optional>

// Whether pins stay on screen until closed or fade a few seconds after they are made.
enum class PinBehavior { Stay, Fade };

// With Fade, how long a new pin stays before it fades out; menus and texts say it in seconds.
constexpr int PinFadeDelayMs = 4000;
constexpr int PinFadeDelaySeconds = PinFadeDelayMs / 1000;

// Persisted form: the case name ("stay", "fade").
QString rawValue(PinBehavior behavior);
std::optional<PinBehavior> pinBehaviorFromRawValue(const QString &raw);

inline size_t qHash(PinBehavior behavior, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(behavior), seed);
}
