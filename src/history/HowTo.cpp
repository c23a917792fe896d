/*
 * Builds the empty history's translated explanation from a capture-mode sentence, a pin sentence
 * and a closing pointer to the gear menu, joined by single spaces. Also builds the Wayland note,
 * which names the hold key's glyphs.
 */
#include "HowTo.h"

#include <QCoreApplication>

namespace HowTo {

namespace {

QString captureSentence(CaptureMode mode, HoldKey holdKey)
{
    switch (mode) {
    case CaptureMode::HoldShift:
        return QCoreApplication::translate(
                   "HowTo", "Hold %1 and drag across or down. Otherwise clicks pass through.")
            .arg(glyphs(holdKey));
    case CaptureMode::Once:
        return QCoreApplication::translate(
            "HowTo", "Press Start, then drag across or down once. Esc cancels.");
    case CaptureMode::Always:
        return QCoreApplication::translate("HowTo",
                                           "Drag across or down anywhere. Press Esc to stop.");
    }
    // Reached only for a value outside the enum, which gives an empty sentence.
    return {};
}

QString pinSentence(PinBehavior pins)
{
    switch (pins) {
    case PinBehavior::Fade:
        return QCoreApplication::translate("HowTo", "Pins fade after %1 seconds.")
            .arg(PinFadeDelaySeconds);
    case PinBehavior::Stay:
        return QCoreApplication::translate("HowTo", "Pins stay until you close them.");
    }
    return {};
}

} // namespace

QString sentence(CaptureMode mode, HoldKey holdKey, PinBehavior pins)
{
    // Order is capture, then pins, then the gear-menu hint. An empty part still leaves its
    // separating spaces.
    return captureSentence(mode, holdKey) + u' ' + pinSentence(pins) + u' ' +
           QCoreApplication::translate("HowTo", "Change this in the gear menu.");
}

QString outsideWindowsNote(HoldKey holdKey)
{
    return QCoreApplication::translate(
               "HowTo", "On Wayland, %1 works only over Linnaro's windows; elsewhere press "
                        "Start, or bind the command linnaro --toggle to a key in your desktop's "
                        "keyboard settings.")
        .arg(glyphs(holdKey));
}

} // namespace HowTo
