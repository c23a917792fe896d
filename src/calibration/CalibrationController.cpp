/*
 * Opens and closes calibration sessions, one at a time. A session starts from calibrate, for the
 * screen under the pointer or else the first screen, or after the real unit changes to one with a
 * millimetre length, when askForMissingScales offers each screen without a scale in turn, the one
 * under the pointer first. open creates the CalibrationSession and its window, taking a screen
 * picture first when no compositor runs. onFinished releases both for deletion later, remembers
 * the length of a used calibration for the next session, and goes on asking only after a Used
 * outcome.
 */
#include "calibration/CalibrationController.h"

#include "calibration/CalibrationWindow.h"
#include "platform/Compositor.h"
#include "platform/Scheduler.h"
#include "platform/ScreenCoordinates.h"
#include "platform/ScreenPicture.h"
#include "store/ScreenScale.h"
#include "store/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// Matches by geometry alone; when no screen has that geometry the pixmap is null.
QPixmap pictureOf(const ScreenInfo &info)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry() == info.geometry)
            return pictureOfScreen(screen);
    }
    return {};
}

// The same pixels as when the calibration began; a panel coming or going does not matter.
bool stillThere(const ScreenInfo &screen, const QList<ScreenInfo> &screens)
{
    return std::any_of(screens.cbegin(), screens.cend(), [&screen](const ScreenInfo &other) {
        return other.identity == screen.identity && other.geometry == screen.geometry &&
               other.devicePixelRatio == screen.devicePixelRatio;
    });
}

} // namespace

CalibrationController::CalibrationController(Desktop &desktop, Settings &settings,
                                             Scheduler &scheduler, QObject *parent)
    : QObject(parent)
    , m_desktop(desktop)
    , m_settings(settings)
    , m_scheduler(scheduler)
    , m_compositorProbe(&Compositor::isRunning)
{
    connect(&m_settings, &Settings::realUnitChanged, this, [this](std::optional<RealUnit> unit) {
        // A cleared unit, or one millimetresPerUnit gives nothing for, starts no asking.
        if (!unit || !millimetresPerUnit(*unit))
            return;
        m_asking = true;
        // Every unscaled screen may be offered again after each unit change.
        m_offered.clear();
        m_scheduler.runAfter(OpenDelayMs, this, [this] { askForMissingScales(); });
    });
    // A drag measured on a screen that went away or changed its pixels means nothing now.
    connect(&m_desktop, &Desktop::screensChanged, this, [this] {
        if (m_session && !stillThere(m_session->screen(), m_desktop.screens()))
            m_session->cancel();
    });
}

CalibrationController::~CalibrationController() = default;

QList<ScreenInfo> CalibrationController::screensWithoutScale(const QList<ScreenInfo> &screens,
                                                             const Settings &settings)
{
    QList<ScreenInfo> result;
    for (const ScreenInfo &screen : screens) {
        // A screen counts as missing when ScreenScale gives no millimetres per pixel for it, even
        // with its stored calibration.
        if (!ScreenScale::millimetresPerPixel(screen, settings.screenCalibration(screen.identity)))
            result.append(screen);
    }
    return result;
}

void CalibrationController::calibrate()
{
    // A calibration asked for by hand ends any asking round, so finishing it does not lead on to
    // other screens.
    m_asking = false;
    m_scheduler.runAfter(OpenDelayMs, this, [this] {
        const QList<ScreenInfo> screens = m_desktop.screens();
        if (const std::optional<ScreenInfo> screen = screenUnderPointer(screens))
            calibrate(*screen);
        else if (!screens.isEmpty())
            calibrate(screens.first());
    });
}

void CalibrationController::calibrate(const ScreenInfo &screen)
{
    // The screen already being calibrated is only brought forward; another screen's session is
    // cancelled before the new one opens.
    if (m_session && m_session->screen() == screen) {
        m_window->present(m_desktop);
        return;
    }
    if (m_session)
        m_session->cancel();
    open(screen);
}

std::optional<ScreenInfo>
CalibrationController::screenUnderPointer(const QList<ScreenInfo> &screens) const
{
    // Screens are tested in list order, and the first that contains the pointer wins.
    const QPointF pointer = m_desktop.pointerState().position;
    for (const ScreenInfo &screen : screens) {
        if (ScreenCoordinates::contains(screen.geometry, pointer))
            return screen;
    }
    return std::nullopt;
}

void CalibrationController::askForMissingScales()
{
    // The unit may have been set back, or a calibration be under way, meanwhile.
    const std::optional<RealUnit> unit = m_settings.realUnit();
    if (!m_asking || !unit || !millimetresPerUnit(*unit) || m_session)
        return;
    QList<ScreenInfo> missing;
    for (const ScreenInfo &screen : screensWithoutScale(m_desktop.screens(), m_settings)) {
        // Screens offered since the last unit change are skipped, so each is offered at most once
        // per change.
        if (!m_offered.contains(screen.identity))
            missing.append(screen);
    }
    if (missing.isEmpty()) {
        m_asking = false;
        return;
    }
    const std::optional<ScreenInfo> underPointer = screenUnderPointer(missing);
    const ScreenInfo screen = underPointer.value_or(missing.first());
    // Recorded before opening, so the screen counts as offered however its session ends.
    m_offered.insert(screen.identity);
    open(screen);
}

void CalibrationController::open(const ScreenInfo &screen)
{
    // m_compositorProbe is Compositor::isRunning, set in the constructor.
    const bool compositing = m_compositorProbe();
    // Taken before the window appears: what the user sees, for the window to dim.
    QPixmap backdrop = compositing ? QPixmap() : pictureOf(screen);
    // Replaces any earlier session; calibrate cancels a running one first, and askForMissingScales
    // does not open while one exists.
    m_session = std::make_unique<CalibrationSession>(screen, m_settings);
    // The object the user held against the last screen is likely at hand for this one.
    if (m_lastLength) {
        m_session->setLengthText(m_lastLength->first);
        m_session->setLengthUnit(m_lastLength->second);
    }
    connect(m_session.get(), &CalibrationSession::finished, this,
            &CalibrationController::onFinished);
    // The window is given *m_session, so the session has to outlive it; onFinished deletes both
    // through deleteLater.
    m_window = std::make_unique<CalibrationWindow>(*m_session, compositing, std::move(backdrop));
    m_window->present(m_desktop);
    emit opened(screen);
}

void CalibrationController::onFinished(CalibrationSession::Outcome outcome)
{
    // The session announces its end from inside the window's own event handlers: let go of
    // both once they have returned.
    CalibrationWindow *window = m_window.release();
    CalibrationSession *session = m_session.release();
    // Read before deleteLater, while the session is still alive.
    if (outcome == CalibrationSession::Outcome::Used)
        m_lastLength = {session->lengthText(), session->lengthUnit()};
    // Hidden now so the window goes at once, although deletion waits for the event loop.
    window->hide();
    window->deleteLater();
    session->deleteLater();
    emit closed(outcome);
    // Only a used calibration during an asking round moves on to the next screen; any other
    // outcome ends the round.
    if (outcome == CalibrationSession::Outcome::Used && m_asking)
        askForMissingScales();
    else
        m_asking = false;
}
