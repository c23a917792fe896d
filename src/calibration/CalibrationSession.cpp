/*
 * Turns a typed length and a pointer drag into a screen width in millimetres and stores it in the
 * settings under the screen's identity. Press, move and release build the drag, which replaces the
 * previous one only after the pointer passes the click slop, and every change emits changed().
 * problem() checks its conditions in a fixed order; statusText, canUse and use all depend on it,
 * so the first failing check decides both the message and whether the result may be kept. use,
 * cancel and forget each end through finish(), after which edits and presses are ignored.
 */
#include "calibration/CalibrationSession.h"

#include "calibration/KnownLength.h"
#include "store/ScreenScale.h"
#include "store/Settings.h"

#include <cmath>

namespace {

constexpr double MillimetresPerInch = 25.4;

// std::llround rounds halves away from zero, so 96.5 is shown as "97".
QString wholeNumber(double value)
{
    return QString::number(std::llround(value));
}

} // namespace

// The field starts with the bank card edge formatted as "85.60", and the unit defaults to
// millimetres.
CalibrationSession::CalibrationSession(const ScreenInfo &screen, Settings &settings,
                                       QObject *parent)
    : QObject(parent)
    , m_screen(screen)
    , m_settings(settings)
    , m_lengthText(KnownLength::format(KnownLength::DefaultMillimetres))
{}

void CalibrationSession::setLengthText(const QString &text)
{
    // An unchanged text emits nothing, so listeners to changed() do not repaint for an edit that
    // changes nothing.
    if (m_finished || text == m_lengthText)
        return;
    m_lengthText = text;
    emit changed();
}

void CalibrationSession::setLengthUnit(RealUnit unit)
{
    // A unit with no millimetre factor is refused, so the unit the session holds always converts.
    if (m_finished || unit == m_lengthUnit || !millimetresPerUnit(unit))
        return;
    m_lengthUnit = unit;
    emit changed();
}

std::optional<double> CalibrationSession::knownMillimetres() const
{
    // Gives none when the text does not parse; for example "85,60" in millimetres gives 85.6.
    const std::optional<double> value = KnownLength::parse(m_lengthText);
    return value ? KnownLength::millimetres(*value, m_lengthUnit) : std::nullopt;
}

void CalibrationSession::pressAt(QPointF local)
{
    if (m_finished)
        return;
    // A press keeps m_drag and clears only m_dragIsNew, so the last drag stays shown until this
    // press moves far enough.
    m_pressing = true;
    m_dragIsNew = false;
    m_pressPoint = local;
}

void CalibrationSession::moveTo(QPointF local)
{
    if (!m_pressing)
        return;
    const QLineF line(m_pressPoint, local);
    // Until the pointer really moves, the press may still be a click on the dimmed screen.
    if (!m_dragIsNew && line.length() * m_screen.devicePixelRatio < ClickSlopPixels)
        return;
    m_dragIsNew = true;
    m_drag = line;
    emit changed();
}

void CalibrationSession::releaseAt(QPointF local)
{
    if (!m_pressing)
        return;
    // The release point counts as a last move, so a drag ends where the button came up even
    // without a move event there.
    moveTo(local);
    m_pressing = false;
    const bool wasDrag = m_dragIsNew;
    m_dragIsNew = false;
    // A real drag emits once more on release; a click emits nothing and leaves the earlier drag in
    // place.
    if (wasDrag)
        emit changed();
}

double CalibrationSession::draggedDevicePixels() const
{
    // Local points times the device pixel ratio: 200 points at ratio 1.5 is 300 device pixels. It
    // is 0 before the first drag.
    return m_drag ? m_drag->length() * m_screen.devicePixelRatio : 0.0;
}

CalibrationSession::Problem CalibrationSession::problem() const
{
    // The order matters because only the first failing check is reported. A missing length
    // therefore hides a missing drag, and Implausible is reached only when a long enough drag
    // exists.
    if (!knownMillimetres())
        return Problem::NoLength;
    if (!m_drag)
        return Problem::NoDrag;
    if (draggedDevicePixels() < ScreenScale::MinCalibrationPixels)
        return Problem::TooShort;
    // Length and drag were checked above, so a missing width here can only come from ScreenScale
    // rejecting the result.
    if (!calibratedWidth())
        return Problem::Implausible;
    return Problem::None;
}

std::optional<double> CalibrationSession::calibratedWidth() const
{
    const std::optional<double> known = knownMillimetres();
    if (!known || !m_drag)
        return std::nullopt;
    return ScreenScale::calibratedWidth(*known, draggedDevicePixels(),
                                        ScreenScale::devicePixels(m_screen).width());
}

std::optional<double> CalibrationSession::pixelsPerInch() const
{
    const std::optional<double> known = knownMillimetres();
    if (!known || !m_drag)
        return std::nullopt;
    // Pixels per millimetre times 25.4: 323 device pixels along 85.60 mm gives about 95.8, shown
    // as 96.
    return draggedDevicePixels() / *known * MillimetresPerInch;
}

bool CalibrationSession::hasCalibration() const
{
    return m_settings.screenCalibration(m_screen.identity).has_value();
}

QString CalibrationSession::statusText() const
{
    switch (problem()) {
    case Problem::NoLength:
        return tr("Type the object's length, for example 85.60.");
    case Problem::NoDrag:
        return tr("Drag from one end of the edge to the other.");
    case Problem::TooShort:
        return tr("Too short: drag along the whole edge.");
    case Problem::Implausible:
        return tr("≈ %1 px per inch is not a screen: check the length and its unit.")
            .arg(wholeNumber(*pixelsPerInch()));
    case Problem::None:
        break;
    }
    // Reached only for Problem::None, where the length and the drag both exist.
    return tr("%1 px  ·  ≈ %2 px per inch")
        .arg(wholeNumber(draggedDevicePixels()), wholeNumber(*pixelsPerInch()));
}

QString CalibrationSession::currentScaleText() const
{
    const std::optional<double> calibrated = m_settings.screenCalibration(m_screen.identity);
    const std::optional<double> perPixel = ScreenScale::millimetresPerPixel(m_screen, calibrated);
    if (!perPixel)
        return tr("This screen does not report a size that can be used.");
    // Millimetres per pixel become pixels per inch: 0.2646 mm per pixel gives 96.
    const QString density = wholeNumber(MillimetresPerInch / *perPixel);
    // A calibration that no longer fits the screen is ignored, and so not named here.
    const bool fromCalibration =
        calibrated && perPixel != ScreenScale::millimetresPerPixel(m_screen, std::nullopt);
    return fromCalibration ? tr("Now ≈ %1 px per inch, from an earlier calibration.").arg(density)
                           : tr("Now ≈ %1 px per inch, as the screen reports.").arg(density);
}

bool CalibrationSession::use()
{
    if (m_finished)
        return false;
    const std::optional<double> width = calibratedWidth();
    // problem() is checked as well because a width can exist while the drag is still too short.
    if (!width || problem() != Problem::None)
        return false;
    // The width is stored before finish(), so listeners to finished() already see the new
    // calibration.
    m_settings.setScreenCalibration(m_screen.identity, *width);
    finish(Outcome::Used);
    return true;
}

void CalibrationSession::cancel()
{
    if (!m_finished)
        finish(Outcome::Cancelled);
}

void CalibrationSession::forget()
{
    // With nothing stored, forget does nothing and the session stays open.
    if (m_finished || !hasCalibration())
        return;
    m_settings.setScreenCalibration(m_screen.identity, std::nullopt);
    finish(Outcome::Forgotten);
}

void CalibrationSession::finish(Outcome outcome)
{
    // Every caller checks m_finished first, so finished() is emitted at most once per session.
    // Clearing m_pressing makes a later move or release do nothing.
    m_finished = true;
    m_pressing = false;
    emit finished(outcome);
}
