#include "HowTo.h"

namespace HowTo {

namespace {

QString captureSentence(CaptureMode mode, HoldKey holdKey)
{
    switch (mode) {
    case CaptureMode::HoldShift:
        return QStringLiteral("Hold %1 and drag across or down. Otherwise clicks pass through.")
            .arg(glyphs(holdKey));
    case CaptureMode::Once:
        return QStringLiteral("Press Start, then drag across or down once. Esc cancels.");
    case CaptureMode::Always:
        return QStringLiteral("Drag across or down anywhere. Press Esc to stop.");
    }
    return {};
}

QString pinSentence(PinBehavior pins)
{
    switch (pins) {
    case PinBehavior::Fade:
        return QStringLiteral("Pins fade after %1 seconds.").arg(PinFadeDelaySeconds);
    case PinBehavior::Stay:
        return QStringLiteral("Pins stay until you close them.");
    }
    return {};
}

} // namespace

QString sentence(CaptureMode mode, HoldKey holdKey, PinBehavior pins)
{
    return captureSentence(mode, holdKey) + u' ' + pinSentence(pins) +
           QStringLiteral(" Change this in the gear menu.");
}

QString outsideWindowsNote(HoldKey holdKey)
{
    return QStringLiteral("On Wayland, %1 works only over Linnaro's windows; elsewhere press "
                          "Start, or bind the command linnaro --toggle to a key in your desktop's "
                          "keyboard settings.")
        .arg(glyphs(holdKey));
}

} // namespace HowTo
