#include "store/CaptureMode.h"

// Maps CaptureMode to its stored name and back; any string outside the three names gives none, and
// matching is case-sensitive.
QString rawValue(CaptureMode mode)
{
    switch (mode) {
    case CaptureMode::HoldShift:
        return QStringLiteral("holdShift");
    case CaptureMode::Once:
        return QStringLiteral("once");
    case CaptureMode::Always:
        return QStringLiteral("always");
    }
    return {};
}

std::optional<CaptureMode> captureModeFromRawValue(const QString &raw)
{
    for (CaptureMode mode : {CaptureMode::HoldShift, CaptureMode::Once, CaptureMode::Always}) {
        if (raw == rawValue(mode))
            return mode;
    }
    return std::nullopt;
}
